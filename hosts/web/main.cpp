// zimbarelle-web: the game in a browser page. The page (index.html) mounts
// the browser's storage and loads the asset package before main runs.
#include <emscripten.h>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "hosts/web/WebHost.h"

namespace {
std::unique_ptr<zb::web::WebHost> host;
std::string lastState; // the text last handed to the page
} // namespace

// What the page's script calls (see index.html).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* zb_web_state() {
    lastState = host ? host->stateText() : std::string("{}");
    return lastState.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* zb_web_bench_frames(int count) {
    lastState = host ? host->benchFrames(count, true) : std::string("[]");
    return lastState.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* zb_web_bench_game_frames(int count) {
    lastState = host ? host->benchFrames(count, false) : std::string("[]");
    return lastState.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* zb_web_capture_frame() {
    lastState = host ? host->captureFrame() : std::string("{}");
    return lastState.c_str();
}
EMSCRIPTEN_KEEPALIVE void zb_web_bench_drag(int on) {
    if (host)
        host->benchDrag(on != 0);
}
EMSCRIPTEN_KEEPALIVE int zb_web_ready() {
    return host && host->ready() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void zb_web_trace(const char* line) {
    ze::log("%s", line);
}
EMSCRIPTEN_KEEPALIVE void zb_web_page_hidden(int hidden) {
    if (host)
        host->visibilityChanged(hidden != 0);
}
}

int main() {
    host = std::make_unique<zb::web::WebHost>();
    std::string error;
    if (!host->start(error)) {
        ze::log("web: the game cannot start: %s", error.c_str());
        EM_ASM({ Module.zbFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    // The host lives on: the browser calls it from now on.
    emscripten_exit_with_live_runtime();
    return 0;
}
