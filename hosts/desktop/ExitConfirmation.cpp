/*
 * Runs the exit question through a caller-supplied runner, with an atomic flag turning away
 * requests while one is open; the flag is cleared before a yes is posted as "exitOK".
 */
#include "hosts/desktop/ExitConfirmation.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "hosts/common/NativeCallbacks.h"

namespace zb::desktop {

ExitConfirmation::ExitConfirmation(Asker ask) : ask_(std::move(ask)) {}

bool ExitConfirmation::open(const Runner& run) {
    // exchange tests and sets in one step, so two callers cannot both find it closed.
    if (open_->exchange(true)) {
        ze::log("desktop: the exit confirmation is already open");
        return false;
    }
    // Captures copies, not `this`, so a question left waiting can outlive this object.
    run([ask = ask_, open = open_] {
        bool leave = ask();
        open->store(false);
        if (leave)
            common::postNativeCallback("exitOK");
    });
    return true;
}

bool ExitConfirmation::askInDialog() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Exit"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = "Zimbarelle";
    data.message = "Do you want to leave the game?";
    data.numbuttons = 2;
    data.buttons = buttons;
    int pressed = 0;
    // Without a dialog nobody has agreed to leave, so failure counts as "Cancel".
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        ze::log("desktop: no exit dialog (%s); staying", SDL_GetError());
        return false;
    }
    return pressed == 1;
}

} // namespace zb::desktop
