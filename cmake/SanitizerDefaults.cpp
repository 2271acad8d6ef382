// Built into every program and library of a sanitized build: the
// AddressSanitizer runtime reads these options before ASAN_OPTIONS, which
// still overrides them.
//
// intercept_tls_get_addr=0: the runtime's bookkeeping of dynamic TLS blocks
// guesses a block's extent from the two words before it whenever the block
// starts 16 bytes into a page. The GL driver's thread-local blocks come from
// the sanitizer's own heap, where those words are the allocator's chunk
// header, so the guess makes a range like [0xe8c, 0x1800001f8e); the leak
// checker then scans it at exit and its stop-the-world tracer dies with
// "Tracer caught signal 11". Whether a block lands there depends on how many
// bytes were allocated before it, down to the length of the program's path
// and arguments. Without the bookkeeping the leak checker still scans those
// blocks: they are heap chunks reached from the thread's static TLS.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
