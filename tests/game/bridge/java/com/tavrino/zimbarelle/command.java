package com.tavrino.zimbarelle;

/**
 * The sharing and gallery-saving side: instance methods called on a new
 * object. This build offers no Weibo share (sharedWeiBo is missing).
 */
public class command {
    public command() { zimbarelle.record("new command"); }

    public void saveToGallry(String path) { zimbarelle.record("saveToGallry " + path); }
    public void sharedFB(String path) { zimbarelle.record("sharedFB " + path); }
}
