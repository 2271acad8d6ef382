#pragma once
// The engine's entry points for the host: frames, touches, keys, pause.

namespace ze::platform {

// A phone wraps each of these in an exported JNI function; desktop and
// headless hosts call them directly. Rendering thread only. Coordinates are
// view pixels of the frame (origin top left, y down).

/// Runs one frame of `dt` seconds (1/60 in headless runs).
void renderFrame(double dt);

/// A finger went down.
void touchesBegin(int id, float x, float y);
/// `n` fingers moved (arrays of `n`).
void touchesMove(int n, const int* ids, const float* xs, const float* ys);
/// A finger went up.
void touchesEnd(int id, float x, float y);
/// `n` touches were cancelled by the system (arrays of `n`).
void touchesCancel(int n, const int* ids, const float* xs, const float* ys);

/// The device's back key.
void backKey();

/// The host went to the background: the application hears
/// applicationDidEnterBackground().
void pause();
/// The host came back: the application hears applicationWillEnterForeground().
void resume();

} // namespace ze::platform
