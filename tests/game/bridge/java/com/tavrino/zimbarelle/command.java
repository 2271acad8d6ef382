package com.tavrino.zimbarelle;

/**
 * The sharing and gallery-saving side: instance methods called on a new
 * object. Each object records its number when it is made and on every call,
 * so the test sees which object a call ran on. This build offers no Weibo
 * share (sharedWeiBo is missing).
 */
public class command {
    private static int made = 0;
    private final int number;

    public command() {
        number = ++made;
        zimbarelle.record("new command " + number);
    }

    public void saveToGallry(String path) { zimbarelle.record("saveToGallry " + path + " on " + number); }
    public void sharedFB(String path) { zimbarelle.record("sharedFB " + path + " on " + number); }
}
