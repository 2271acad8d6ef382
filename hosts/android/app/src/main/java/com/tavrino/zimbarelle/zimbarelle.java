package com.tavrino.zimbarelle;

import android.Manifest;
import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.provider.MediaStore;
import android.widget.Toast;
import androidx.core.content.FileProvider;
import com.tavrino.zimbarelle.engine.ZeGLSurfaceView;
import java.io.File;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.List;

/**
 * The application's main class: the activity that hosts the game's surface,
 * and the static methods the game calls for device services. The game calls
 * them on the rendering thread; anything that touches the user interface
 * moves to the UI thread, and every answer goes back through
 * {@link #runOnRenderer}.
 */
public class zimbarelle extends Activity {
    static final int REQUEST_GALLERY = 1;
    static final int REQUEST_SHARE = 2;
    static final int REQUEST_CAMERA_PERMISSION = 3;

    // Outside pages the menus open.
    private static final String FACEBOOK_PAGE = "https://www.facebook.com/";
    private static final String TWITTER_PAGE = "https://twitter.com/";
    private static final String MORE_GAMES_PAGE = "https://play.google.com/store/apps/developer?id=Tavrino";
    private static final String TROPHY_PAGE = "https://play.google.com/store/apps/developer?id=Tavrino";
    private static final String GAME_PAGE = "https://play.google.com/store/apps/details?id=com.tavrino.zimbarelle";

    private static zimbarelle sInstance;
    private static final CameraPreview sCamera = new CameraPreview();
    // Between startCamera and finishCamera: a camera permission granted late
    // starts the preview only while the game still wants it.
    private static volatile boolean sCameraWanted;
    // Answers that came while no surface existed (the activity was being
    // made again); queued on the next surface, so that none is lost.
    private static final List<Runnable> sPending = new ArrayList<>();

    private ZeGLSurfaceView view;

    static {
        System.loadLibrary("zimbarelle");
    }

    /** The running activity, or null. */
    static zimbarelle shared() {
        return sInstance;
    }

    /**
     * Runs {@code task} on the rendering thread before its next frame; kept
     * until a surface exists when there is none. Callable from any thread.
     */
    static void runOnRenderer(Runnable task) {
        zimbarelle activity = sInstance;
        if (activity != null && activity.view != null) {
            activity.view.queueOnRenderer(task);
            return;
        }
        synchronized (sPending) {
            sPending.add(task);
        }
    }

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        sInstance = this;
        view = new ZeGLSurfaceView(this);
        setContentView(view);
        synchronized (sPending) {
            for (Runnable task : sPending) {
                view.queueOnRenderer(task);
            }
            sPending.clear();
        }
    }

    @Override
    public void onRequestPermissionsResult(int request, String[] permissions, int[] results) {
        super.onRequestPermissionsResult(request, permissions, results);
        if (request == REQUEST_CAMERA_PERMISSION && results.length > 0
                && results[0] == PackageManager.PERMISSION_GRANTED && sCameraWanted) {
            sCamera.start();
        }
    }

    @Override
    protected void onPause() {
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
    }

    @Override
    protected void onDestroy() {
        sCamera.finish();
        if (sInstance == this) {
            sInstance = null;
        }
        super.onDestroy();
    }

    @Override
    protected void onActivityResult(int request, int result, Intent data) {
        super.onActivityResult(request, result, data);
        if (request == REQUEST_GALLERY) {
            final String path = result == RESULT_OK && data != null ? copyChosenPicture(data.getData()) : null;
            if (path != null) {
                runOnRenderer(() -> nativeSelectPotoOk(path));
            } else {
                runOnRenderer(this::nativeSelectPotoCancel);
            }
        } else if (request == REQUEST_SHARE) {
            // Share targets report no outcome; coming back counts as done
            // unless the player backed out.
            if (result == RESULT_CANCELED) {
                OneKeyShareCallback.cancel();
            } else {
                OneKeyShareCallback.complete();
            }
        }
    }

    // ---- called by the game (rendering thread) ---------------------------

    /** Asks whether to leave; a confirmation comes back as nativeExitOK. */
    public static void exitDialog() {
        final zimbarelle a = sInstance;
        if (a == null) {
            return;
        }
        a.runOnUiThread(() -> new AlertDialog.Builder(a)
                .setMessage("Exit the game?")
                .setPositiveButton(android.R.string.ok, (d, w) -> runOnRenderer(a::nativeExitOK))
                .setNegativeButton(android.R.string.cancel, null)
                .show());
    }

    public static void openFaceBook() {
        openPage(FACEBOOK_PAGE);
    }

    public static void openTwitter() {
        openPage(TWITTER_PAGE);
    }

    public static void openMoreGame() {
        openPage(MORE_GAMES_PAGE);
    }

    public static void openTrophyPage() {
        openPage(TROPHY_PAGE);
    }

    public static void openGame() {
        openPage(GAME_PAGE);
    }

    public static void review() {
        openPage(GAME_PAGE);
    }

    /** Opens the gallery picker; the choice comes back as nativeSelectPotoOk or -Cancel. */
    public static void openGallery() {
        final zimbarelle a = sInstance;
        if (a == null) {
            return;
        }
        a.runOnUiThread(() -> {
            Intent pick = new Intent(Intent.ACTION_PICK, MediaStore.Images.Media.EXTERNAL_CONTENT_URI);
            try {
                a.startActivityForResult(pick, REQUEST_GALLERY);
            } catch (ActivityNotFoundException e) {
                runOnRenderer(a::nativeSelectPotoCancel);
            }
        });
    }

    /** Starts the preview, asking for the camera permission first where needed. */
    public static void startCamera() {
        sCameraWanted = true;
        final zimbarelle a = sInstance;
        if (a != null && Build.VERSION.SDK_INT >= 23
                && a.checkSelfPermission(Manifest.permission.CAMERA) != PackageManager.PERMISSION_GRANTED) {
            a.runOnUiThread(() -> a.requestPermissions(
                    new String[] {Manifest.permission.CAMERA}, REQUEST_CAMERA_PERMISSION));
            return;
        }
        sCamera.start();
    }

    public static void finishCamera() {
        sCameraWanted = false;
        sCamera.finish();
    }

    public static void switchCamera() {
        sCamera.switchCamera();
    }

    public static int cameraNumber() {
        return CameraPreview.count();
    }

    public static int isFrontCamera() {
        return sCamera.isFront() ? 1 : 0;
    }

    public static int previewWidth() {
        return sCamera.width();
    }

    public static int previewHeight() {
        return sCamera.height();
    }

    /** The newest preview frame as RGBA-in-memory pixels, or null. */
    public static int[] getCameraData() {
        return sCamera.frame();
    }

    public static void saveGalleryOkDialog() {
        final zimbarelle a = sInstance;
        if (a != null) {
            a.runOnUiThread(() -> Toast.makeText(a, "Saved to the gallery", Toast.LENGTH_SHORT).show());
        }
    }

    public static void sendEmail(String path) {
        mail(path, "My Zimbarelle picture");
    }

    public static void sendTrophyEmail(String path) {
        mail(path, "My Zimbarelle trophy");
    }

    // ---- helpers ----------------------------------------------------------

    private static void openPage(final String url) {
        final zimbarelle a = sInstance;
        if (a == null) {
            return;
        }
        a.runOnUiThread(() -> ParentalGate.ask(a, () -> {
            try {
                a.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
            } catch (ActivityNotFoundException e) {
                android.util.Log.w("zimbarelle", "no browser for " + url);
            }
        }, null));
    }

    private static void mail(final String path, final String subject) {
        final zimbarelle a = sInstance;
        if (a == null) {
            return;
        }
        a.runOnUiThread(() -> ParentalGate.ask(a, () -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("image/png");
            send.putExtra(Intent.EXTRA_SUBJECT, subject);
            send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            try {
                send.putExtra(Intent.EXTRA_STREAM,
                        FileProvider.getUriForFile(a, "com.tavrino.zimbarelle.files", new File(path)));
                a.startActivity(Intent.createChooser(send, subject));
            } catch (ActivityNotFoundException e) {
                android.util.Log.w("zimbarelle", "no mail application");
            } catch (IllegalArgumentException e) {
                android.util.Log.w("zimbarelle", "mail: cannot attach " + path + ": " + e);
            }
        }, null));
    }

    /** Copies a chosen picture into the files directory; its path, or null. */
    private String copyChosenPicture(Uri uri) {
        if (uri == null) {
            return null;
        }
        File target = new File(getFilesDir(), "gallery_choice");
        try (InputStream in = getContentResolver().openInputStream(uri);
             OutputStream out = new FileOutputStream(target)) {
            if (in == null) {
                return null;
            }
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) {
                out.write(buffer, 0, n);
            }
            return target.getAbsolutePath();
        } catch (Exception e) {
            android.util.Log.w("zimbarelle", "gallery: cannot read " + uri + ": " + e);
            return null;
        }
    }

    // ---- native callbacks (rendering thread only) -------------------------

    private native void nativeExitOK();
    private native void nativeSelectPotoOk(String path);
    private native void nativeSelectPotoCancel();
}
