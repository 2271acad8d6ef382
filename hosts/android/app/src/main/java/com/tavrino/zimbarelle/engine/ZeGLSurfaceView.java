package com.tavrino.zimbarelle.engine;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;

/**
 * The game's drawing surface: an OpenGL ES 2.0 view whose touches and keys
 * are queued onto the rendering thread, never handled on the UI thread.
 */
public final class ZeGLSurfaceView extends GLSurfaceView {
    public ZeGLSurfaceView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 16, 8);
        setRenderer(new ZeRenderer());
        setFocusableInTouchMode(true);
    }

    /**
     * Runs {@code task} on the rendering thread before its next frame (not
     * {@code View.post}, which runs on the UI thread).
     */
    public void queueOnRenderer(Runnable task) {
        queueEvent(task);
    }

    @Override
    public void onPause() {
        // Queued first, so it runs while the EGL context still exists: the
        // engine saves what must outlive it before super.onPause() lets it go.
        queueEvent(ZeRenderer::nativeOnPause);
        super.onPause();
    }

    @Override
    public void onResume() {
        super.onResume();
        queueEvent(ZeRenderer::nativeOnResume);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int count = event.getPointerCount();
        final int[] ids = new int[count];
        final float[] xs = new float[count];
        final float[] ys = new float[count];
        for (int i = 0; i < count; i++) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        switch (event.getActionMasked()) {
        case MotionEvent.ACTION_DOWN:
        case MotionEvent.ACTION_POINTER_DOWN:
            queueEvent(() -> ZeRenderer.nativeTouchesBegin(id, x, y));
            return true;
        case MotionEvent.ACTION_MOVE:
            queueEvent(() -> ZeRenderer.nativeTouchesMove(ids, xs, ys));
            return true;
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_POINTER_UP:
            queueEvent(() -> ZeRenderer.nativeTouchesEnd(id, x, y));
            return true;
        case MotionEvent.ACTION_CANCEL:
            queueEvent(() -> ZeRenderer.nativeTouchesCancel(ids, xs, ys));
            return true;
        default:
            return super.onTouchEvent(event);
        }
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            queueEvent(ZeRenderer::nativeBackKey);
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }
}
