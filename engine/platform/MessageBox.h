#pragma once
// A message shown to the player in a dialog, or traced and recorded.

#include <functional>
#include <string>
#include <vector>

namespace ze {

/// Shows short messages (the game uses it for "Assert error" reports).
///
/// Every message writes a trace line ("message box: TITLE: TEXT") and is kept
/// in a record that tests and the headless state dump read. A host with a
/// display installs a presenter that opens a dialog as well. Thread-safe.
class MessageBox {
public:
    /// One message as shown.
    struct Shown {
        std::string text;
        std::string title;
    };
    /// Opens the dialog of a host; receives the text and the title.
    using Presenter = std::function<void(const std::string& text, const std::string& title)>;

    /// Shows `text` under `title`.
    static void show(const std::string& text, const std::string& title);
    /// Installs the host's dialog; an empty function removes it.
    static void setPresenter(Presenter presenter);
    /// Every message shown since the start or the last `clearShown()`.
    static std::vector<Shown> shown();
    /// The messages shown since the previous call.
    static std::vector<Shown> takeNewShown();
    /// Forgets the record.
    static void clearShown();
};

} // namespace ze
