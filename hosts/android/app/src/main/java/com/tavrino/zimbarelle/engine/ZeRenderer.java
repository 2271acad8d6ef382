package com.tavrino.zimbarelle.engine;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The renderer thread's side of the engine: surface creation, frames and the
 * input events that the view queues onto this thread. Every native method runs
 * on the rendering thread.
 */
public final class ZeRenderer implements GLSurfaceView.Renderer {
    private long lastFrameNanos;
    private boolean surfaceFresh;

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // A new EGL context: the first makes the engine's renderer, a later one
        // means every GL object of the old context is gone. The size is known
        // only in onSurfaceChanged, where the game's entry runs.
        nativeSurfaceCreated();
        surfaceFresh = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (surfaceFresh) {
            surfaceFresh = false;
            nativeInit(width, height);
            lastFrameNanos = System.nanoTime();
        }
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        long now = System.nanoTime();
        double dt = (now - lastFrameNanos) / 1e9;
        lastFrameNanos = now;
        // A long stall (a debugger, a slow pause) is not replayed as one huge step.
        if (dt > 0.25) {
            dt = 0.25;
        }
        nativeRender(dt);
    }

    /** A new EGL context is current (first time: the renderer is made; later: the old one is gone). */
    private static native void nativeSurfaceCreated();
    /** Surface created (first time: the game starts; later: context lost). Pixels. */
    private native void nativeInit(int width, int height);
    /** One frame of {@code dt} seconds. */
    public static native void nativeRender(double dt);
    /** Touches in view pixels, origin top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    /** The back key. */
    public static native void nativeBackKey();
    /** The activity paused (background) or resumed (foreground). */
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
