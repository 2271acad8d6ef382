package com.tavrino.zimbarelle;

/**
 * The outcome of a share, sent to the game on the rendering thread through
 * this object's native methods.
 */
public final class OneKeyShareCallback {
    private static final OneKeyShareCallback INSTANCE = new OneKeyShareCallback();

    private OneKeyShareCallback() {}

    /** The share went through. */
    public static void complete() {
        zimbarelle.runOnRenderer(INSTANCE::shareComplete);
    }

    /** The share failed. */
    public static void failed() {
        zimbarelle.runOnRenderer(INSTANCE::shareFailed);
    }

    /** The player backed out of the share. */
    public static void cancel() {
        zimbarelle.runOnRenderer(INSTANCE::shareCancel);
    }

    private native void shareComplete();
    private native void shareFailed();
    private native void shareCancel();
}
