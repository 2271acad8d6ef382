package com.tavrino.zetest;

/** The Java side of the JNI test: static and instance methods the native side calls. */
public class Target {
    public static final String EXPECTED_TEXT = "Zimbarelle \u00e9t\u00e9 \u4e2d\u6587 \ud83d\ude00 \u0436";

    private static int calls;
    private static int instances;
    private static String lastText = "";

    public static int previewWidth() { calls++; return 640; }
    public static int isFrontCamera() { calls++; return 1; }
    public static boolean hasFlash() { calls++; return true; }
    public static void bump(int by) { calls += by; }
    public static int sum(int a, int b, boolean negate) { calls++; return negate ? -(a + b) : a + b; }
    public static int calls() { return calls; }
    public static int instances() { return instances; }

    public static int[] getCameraData() { calls++; return new int[] {1, -2, Integer.MAX_VALUE, Integer.MIN_VALUE}; }
    public static int[] emptyData() { calls++; return new int[0]; }
    public static int[] nullData() { calls++; return null; }

    public static void take(String text) { calls++; lastText = text; }
    /** 1 when the text arrived exactly as EXPECTED_TEXT. */
    public static int lastTextIsExpected() { return EXPECTED_TEXT.equals(lastText) ? 1 : 0; }
    /** The last text's UTF-16 length. */
    public static int lastTextLength() { return lastText.length(); }
    /** The UTF-16 unit at an index of the last text, or -1. */
    public static int lastTextUnit(int index) { return index < lastText.length() ? lastText.charAt(index) : -1; }

    public static void thrower() { calls++; throw new IllegalStateException("thrown on purpose"); }

    private int counter;

    public Target() { instances++; }

    public void saveToGallry(String path) { calls++; lastText = path; }
    public int add(int by) { counter += by; return counter; }
}
