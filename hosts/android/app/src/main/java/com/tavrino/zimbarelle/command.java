package com.tavrino.zimbarelle;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.provider.MediaStore;
import androidx.core.content.FileProvider;
import java.io.File;

/**
 * Services the game calls on a fresh instance: saving to the gallery and
 * sharing. Called on the rendering thread; the work moves to the UI thread.
 */
public class command {
    /** Needed by the native side, which makes an instance per call. */
    public command() {}

    /** Copies the picture at {@code path} into the device's gallery. */
    public void saveToGallry(final String path) {
        final zimbarelle activity = zimbarelle.shared();
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(() -> {
            try {
                MediaStore.Images.Media.insertImage(
                        activity.getContentResolver(), path, new File(path).getName(), "Zimbarelle");
            } catch (Exception e) {
                android.util.Log.w("zimbarelle", "saveToGallry: " + e);
            }
        });
    }

    /** Shares the picture on Facebook (through the system's share sheet). */
    public void sharedFB(String path) {
        share(path, "com.facebook.katana");
    }

    /** Shares the picture on Sina Weibo (through the system's share sheet). */
    public void sharedWeiBo(String path) {
        share(path, "com.sina.weibo");
    }

    private void share(final String path, final String targetPackage) {
        final zimbarelle activity = zimbarelle.shared();
        if (activity == null) {
            OneKeyShareCallback.failed();
            return;
        }
        activity.runOnUiThread(() -> ParentalGate.ask(activity, () -> {
            Uri uri = FileProvider.getUriForFile(activity, "com.tavrino.zimbarelle.files", new File(path));
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("image/png");
            send.putExtra(Intent.EXTRA_STREAM, uri);
            send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            send.setPackage(targetPackage);
            try {
                activity.startActivityForResult(send, zimbarelle.REQUEST_SHARE);
            } catch (ActivityNotFoundException e) {
                // The service's application is not installed: offer any target.
                send.setPackage(null);
                try {
                    activity.startActivityForResult(
                            Intent.createChooser(send, null), zimbarelle.REQUEST_SHARE);
                } catch (ActivityNotFoundException nothing) {
                    OneKeyShareCallback.failed();
                }
            }
        }, OneKeyShareCallback::cancel));
    }
}
