package com.tavrino.zimbarelle;

import android.graphics.SurfaceTexture;
import android.hardware.Camera;

/**
 * The camera preview the game polls: the newest frame converted to 32-bit
 * pixels laid out in memory as red, green, blue, alpha bytes (an int of
 * 0xAABBGGRR on the little-endian devices Android runs on).
 */
@SuppressWarnings("deprecation") // android.hardware.Camera: available on every API level we support
final class CameraPreview implements Camera.PreviewCallback {
    private Camera camera;
    private SurfaceTexture texture;
    private int cameraId = -1;
    private int width;
    private int height;
    private int[] latest;

    /** Number of cameras on the device. */
    static int count() {
        return Camera.getNumberOfCameras();
    }

    /** Opens the back camera (or the only one) and starts the preview. */
    synchronized void start() {
        if (camera != null) {
            return;
        }
        if (cameraId < 0) {
            cameraId = findCamera(Camera.CameraInfo.CAMERA_FACING_BACK);
        }
        open(cameraId);
    }

    /** Stops the preview and releases the camera. */
    synchronized void finish() {
        if (camera == null) {
            return;
        }
        camera.setPreviewCallback(null);
        camera.stopPreview();
        camera.release();
        camera = null;
        if (texture != null) {
            texture.release();
            texture = null;
        }
        latest = null;
    }

    /** Switches between the front and the back camera. */
    synchronized void switchCamera() {
        if (count() < 2) {
            return;
        }
        boolean running = camera != null;
        finish();
        cameraId = findCamera(isFront() ? Camera.CameraInfo.CAMERA_FACING_BACK
                                        : Camera.CameraInfo.CAMERA_FACING_FRONT);
        if (running) {
            open(cameraId);
        }
    }

    synchronized boolean isFront() {
        if (cameraId < 0) {
            return false;
        }
        Camera.CameraInfo info = new Camera.CameraInfo();
        Camera.getCameraInfo(cameraId, info);
        return info.facing == Camera.CameraInfo.CAMERA_FACING_FRONT;
    }

    synchronized int width() {
        return width;
    }

    synchronized int height() {
        return height;
    }

    /** The newest frame, or null before the first one. The caller gets a copy. */
    synchronized int[] frame() {
        return latest == null ? null : latest.clone();
    }

    @Override
    public synchronized void onPreviewFrame(byte[] nv21, Camera unused) {
        if (nv21 == null || width == 0 || height == 0) {
            return;
        }
        if (latest == null || latest.length != width * height) {
            latest = new int[width * height];
        }
        convertNv21(nv21, width, height, latest);
    }

    private void open(int id) {
        try {
            camera = Camera.open(id);
            Camera.Parameters parameters = camera.getParameters();
            Camera.Size size = parameters.getPreviewSize();
            width = size.width;
            height = size.height;
            texture = new SurfaceTexture(0);
            camera.setPreviewTexture(texture);
            camera.setPreviewCallback(this);
            camera.startPreview();
        } catch (Exception e) {
            android.util.Log.w("zimbarelle", "camera: cannot open camera " + id + ": " + e);
            camera = null;
        }
    }

    private static int findCamera(int facing) {
        Camera.CameraInfo info = new Camera.CameraInfo();
        for (int i = 0; i < Camera.getNumberOfCameras(); i++) {
            Camera.getCameraInfo(i, info);
            if (info.facing == facing) {
                return i;
            }
        }
        return 0;
    }

    /** NV21 (full-size Y plane, then interleaved V/U at half size) to RGBA bytes. */
    private static void convertNv21(byte[] nv21, int w, int h, int[] out) {
        int frameSize = w * h;
        for (int y = 0; y < h; y++) {
            int uvRow = frameSize + (y >> 1) * w;
            for (int x = 0; x < w; x++) {
                int luma = (nv21[y * w + x] & 0xff) - 16;
                if (luma < 0) {
                    luma = 0;
                }
                int uv = uvRow + (x & ~1);
                int v = (nv21[uv] & 0xff) - 128;
                int u = (nv21[uv + 1] & 0xff) - 128;
                int r = clamp((1192 * luma + 1634 * v) >> 10);
                int g = clamp((1192 * luma - 833 * v - 400 * u) >> 10);
                int b = clamp((1192 * luma + 2066 * u) >> 10);
                out[y * w + x] = 0xff000000 | (b << 16) | (g << 8) | r;
            }
        }
    }

    private static int clamp(int c) {
        return c < 0 ? 0 : (c > 255 ? 255 : c);
    }
}
