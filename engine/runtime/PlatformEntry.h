#pragma once
// The engine's entry points for the host: frames, touches, keys, pause, lost
// graphics contexts.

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

// A lost GL context. The host's `GLContext` reports the old context gone (the
// context generation moves on, so every GL name made in it is dead); the
// director's frame sink does the rest.

/// The GL context is about to go while it is still current (a phone's pause,
/// which lets the surface go): the frame sink saves what must outlive it
/// (render targets read their pixels back).
void contextWillBeLost();
/// A new GL context is current in place of a lost one. The surface-created
/// entry calls this on every surface after the first, and nothing else
/// restores: the frame sink forgets the state cache, rebuilds its buffers,
/// uploads every cached texture again from its file (each once) and gives
/// render targets their content back; programs rebuild from their sources
/// when next used. Without a frame sink nothing is restored (one trace line).
void contextRecreated();

} // namespace ze::platform
