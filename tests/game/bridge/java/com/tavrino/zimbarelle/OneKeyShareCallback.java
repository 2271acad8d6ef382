package com.tavrino.zimbarelle;

/** Where the share outcomes come from. */
public class OneKeyShareCallback {
    native void shareComplete();
    native void shareFailed();
    native void shareCancel();
}
