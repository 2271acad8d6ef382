package com.tavrino.zimbarelle;

import android.content.ActivityNotFoundException;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import androidx.core.content.FileProvider;
import java.io.File;
import java.io.FileInputStream;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Services the game calls on a fresh instance: saving to the gallery and
 * sharing. Called on the rendering thread; the work moves to the UI thread.
 * Every share reports exactly one outcome (complete, failed or cancel),
 * since the game's review waits for it.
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
        // Off the UI thread: copying a picture is file work.
        new Thread(() -> {
            try {
                copyToGallery(activity.getContentResolver(), new File(path));
            } catch (Exception e) {
                android.util.Log.w("zimbarelle", "saveToGallry: " + e);
            }
        }, "save-to-gallery").start();
    }

    /** A new picture in Pictures/Zimbarelle of the shared media store. */
    private static void copyToGallery(ContentResolver resolver, File picture) throws Exception {
        String name = "zimbarelle-" + System.currentTimeMillis() + ".png";
        if (Build.VERSION.SDK_INT < 29) {
            MediaStore.Images.Media.insertImage(resolver, picture.getPath(), name, "Zimbarelle");
            return;
        }
        ContentValues values = new ContentValues();
        values.put(MediaStore.Images.Media.DISPLAY_NAME, name);
        values.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        values.put(MediaStore.Images.Media.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/Zimbarelle");
        values.put(MediaStore.Images.Media.IS_PENDING, 1);
        Uri item = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
        if (item == null) {
            throw new IllegalStateException("the media store made no entry");
        }
        try (InputStream in = new FileInputStream(picture);
             OutputStream out = resolver.openOutputStream(item)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) {
                out.write(buffer, 0, n);
            }
        } catch (Exception e) {
            resolver.delete(item, null, null); // no half picture in the gallery
            throw e;
        }
        values.clear();
        values.put(MediaStore.Images.Media.IS_PENDING, 0);
        resolver.update(item, values, null, null);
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
            Uri uri;
            try {
                uri = FileProvider.getUriForFile(activity, "com.tavrino.zimbarelle.files", new File(path));
            } catch (IllegalArgumentException e) {
                android.util.Log.w("zimbarelle", "share: cannot offer " + path + ": " + e);
                OneKeyShareCallback.failed();
                return;
            }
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
