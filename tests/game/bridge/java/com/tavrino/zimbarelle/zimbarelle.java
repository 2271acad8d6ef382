package com.tavrino.zimbarelle;

import java.util.ArrayList;
import java.util.List;

/**
 * The game's Java side as the bridge test stands it up: each static method
 * the game calls records itself. Left as a device build may have them:
 * sendTrophyEmail is missing and saveGalleryOkDialog answers an int.
 *
 * The camera answers what {@link #setCamera} last set; until then (and after
 * {@link #reset}) two cameras, the front one in use, 640 x 480, and a fixed
 * frame of three pixels.
 */
public class zimbarelle {
    private static final List<String> calls = new ArrayList<>();
    private static String failing = "";

    static void record(String call) {
        calls.add(call);
        if (call.equals(failing)) {
            failing = "";
            throw new IllegalStateException(call + " fails on purpose");
        }
    }

    /** The calls recorded since the last take, one a line; forgets them. */
    public static String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    /** The next call recorded as exactly this text throws after recording. */
    public static void failNext(String call) { failing = call; }

    public static void exitDialog() { record("exitDialog"); }
    public static void openFaceBook() { record("openFaceBook"); }
    public static void openTwitter() { record("openTwitter"); }
    public static void openMoreGame() { record("openMoreGame"); }
    public static void openTrophyPage() { record("openTrophyPage"); }
    public static void openGame() { record("openGame"); }
    public static void review() { record("review"); }

    public static void openGallery() { record("openGallery"); }
    public static void startCamera() { record("startCamera"); }
    public static void finishCamera() { record("finishCamera"); }
    public static void switchCamera() {
        record("switchCamera");
        if (cameras > 1) {
            front = !front;
        }
    }
    public static int cameraNumber() { record("cameraNumber"); return cameras; }
    public static int isFrontCamera() { record("isFrontCamera"); return front ? 1 : 0; }
    public static int previewWidth() { record("previewWidth"); return width; }
    public static int previewHeight() { record("previewHeight"); return height; }

    /**
     * The preview frame: pixel (x, y) of the preview, row by row from the top,
     * has red x, green y (both modulo 256), blue 255 for the front camera and
     * 0 for the back one, alpha 255. Each int holds the bytes red, green,
     * blue, alpha in memory order on a little-endian machine.
     */
    public static int[] getCameraData() {
        record("getCameraData");
        if (fixedFrame) {
            return new int[] {0x11223344, -1, 7};
        }
        if (frameLength == NO_FRAME) {
            return null;
        }
        int length = frameLength == FULL_FRAME ? width * height : frameLength;
        int[] pixels = new int[length];
        int blue = front ? 0xff : 0;
        for (int i = 0; i < length; i++) {
            int x = i % width, y = i / width;
            pixels[i] = 0xff000000 | (blue << 16) | ((y & 0xff) << 8) | (x & 0xff);
        }
        return pixels;
    }

    /** Frame lengths for setCamera besides a count of pixels. */
    public static final int FULL_FRAME = -1, NO_FRAME = -2;
    private static int width, height, cameras, frameLength;
    private static boolean front, fixedFrame;
    static { reset(); }

    /** The camera's answers from now on (frameLength: pixels, FULL_FRAME or NO_FRAME). */
    public static void setCamera(int w, int h, boolean isFront, int count, int length) {
        width = w;
        height = h;
        front = isFront;
        cameras = count;
        frameLength = length;
        fixedFrame = false;
    }

    /** Back to the defaults; forgets the recorded calls and a pending failure. */
    public static void reset() {
        setCamera(640, 480, true, 2, FULL_FRAME);
        fixedFrame = true;
        calls.clear();
        failing = "";
    }

    public static int saveGalleryOkDialog() { record("saveGalleryOkDialog"); return 1; }
    public static void sendEmail(String path) { record("sendEmail " + path); }

    // The game's callbacks, bound by the VM to the library's exported names.
    native void nativeExitOK();
    native void nativeSelectPotoOk(String path);
    native void nativeSelectPotoCancel();

    /** Loads the game library as the application does; the VM runs its JNI_OnLoad. */
    public static void loadGame(String path) { System.load(path); }

    /**
     * Delivers a callback as {@link #deliver} does, from a new Java thread,
     * and returns once that thread has finished.
     */
    public static void deliverFromThread(final String callback, final String path)
            throws InterruptedException {
        final RuntimeException[] failure = new RuntimeException[1];
        Thread sender = new Thread(() -> {
            try {
                deliver(callback, path);
            } catch (RuntimeException e) {
                failure[0] = e;
            }
        }, "share-outcome");
        sender.start();
        sender.join();
        if (failure[0] != null) {
            throw failure[0];
        }
    }

    /** Delivers one of the game's callbacks by name, as the device does. */
    public static void deliver(String callback, String path) {
        zimbarelle activity = new zimbarelle();
        OneKeyShareCallback share = new OneKeyShareCallback();
        switch (callback) {
            case "nativeExitOK": activity.nativeExitOK(); break;
            case "nativeSelectPotoOk": activity.nativeSelectPotoOk(path); break;
            case "nativeSelectPotoCancel": activity.nativeSelectPotoCancel(); break;
            case "shareComplete": share.shareComplete(); break;
            case "shareFailed": share.shareFailed(); break;
            case "shareCancel": share.shareCancel(); break;
            default: throw new IllegalArgumentException("no callback " + callback);
        }
    }
}
