package com.tavrino.zimbarelle;

import java.util.ArrayList;
import java.util.List;

/**
 * The game's Java side as the bridge test stands it up: each static method
 * the game calls records itself. Left as a device build may have them:
 * sendTrophyEmail is missing and previewHeight answers a long.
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
    public static void switchCamera() { record("switchCamera"); }
    public static int cameraNumber() { record("cameraNumber"); return 2; }
    public static int isFrontCamera() { record("isFrontCamera"); return 1; }
    public static int previewWidth() { record("previewWidth"); return 640; }
    public static long previewHeight() { record("previewHeight"); return 480L; }
    public static int[] getCameraData() {
        record("getCameraData");
        return new int[] {0x11223344, -1, 7};
    }

    public static void saveGalleryOkDialog() { record("saveGalleryOkDialog"); }
    public static void sendEmail(String path) { record("sendEmail " + path); }

    // The game's callbacks, bound by the VM to the library's exported names.
    native void nativeExitOK();
    native void nativeSelectPotoOk(String path);
    native void nativeSelectPotoCancel();

    /** Loads the game library as the application does; the VM runs its JNI_OnLoad. */
    public static void loadGame(String path) { System.load(path); }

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
