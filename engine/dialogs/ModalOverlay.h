#pragma once
// A dialog drawn over the running scene that takes every touch and the back key.

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/debug/Json.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace ze {

class Label;
class LayerColor;
class Menu;
class MenuItem;

/// Priority of an open overlay's touch handler: before every menu.
constexpr int kModalTouchPriority = 8 * kMenuTouchPriority;

/// The base of the engine's own dialogs: a dimmed window with a panel in the
/// middle, added on top of the running scene.
///
/// While it is open, touches reach only the overlay (its buttons first; any
/// other touch is swallowed) and the back key reaches only the overlay,
/// where it dismisses it. At most one overlay is open at a time. It closes
/// exactly once, with a choice (a button's index, or `kDismissed` for the
/// back key, for a scene that went away under it, or for `dismiss()`), and
/// its owner hears that choice through the function given at `open`.
/// A subclass builds its texts and buttons on `panel()` and may add to
/// `describe()`, its entry in the state dump under `screens.<stateKey>`.
class ModalOverlay : public Layer {
public:
    /// The choice of a dialog closed without a button.
    static constexpr int kDismissed = -1;
    using Done = std::function<void(int choice)>;

    /// The open overlay, or null.
    static ModalOverlay* current();
    /// Whether a dialog could open now: none is open and a scene runs (a
    /// trace line names `what` when not). Checked before one is built.
    static bool canOpen(const std::string& what);

    /// Closes the overlay with `choice` (once; later calls do nothing).
    void close(int choice);
    /// Closes it as the back key does.
    void dismiss() { close(kDismissed); }
    bool isClosed() const { return closed_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onBackKey() override;
    void onEnter() override;
    void onExit() override;

protected:
    ModalOverlay() = default;
    ~ModalOverlay() override;

    /// Builds the dim layer and a panel of `panelSize` centred in the window.
    bool initOverlay(const std::string& stateKey, Size panelSize, Done done);
    /// Adds the overlay on top of the running scene; false (with a trace
    /// line) when another overlay is open or no scene runs.
    bool open();
    LayerColor* panel() const { return panel_; }
    /// A text line on the panel, centred at `centre` (panel points).
    Label* addText(const std::string& text, float size, Vec2 centre, Color3B color);
    /// A button of `size` centred at `centre` (panel points) named `name`
    /// (as menu items are, for hosts' scripted taps) running `handler`.
    MenuItem* addButton(const std::string& label, const std::string& name, Vec2 centre, Size size,
                        Color3B fill, std::function<void()> handler);
    /// The overlay's state for the dump; subclasses add their own fields.
    virtual debug::Json describe() const;

private:
    std::string stateKey_;
    Done done_;
    LayerColor* panel_ = nullptr; // a child
    Menu* menu_ = nullptr;        // a child of the panel
    bool closed_ = false;
};

} // namespace ze
