#pragma once
// The headless host's script language: parsing lines into commands.

#include <string>
#include <string_view>
#include <vector>

namespace zb::headless {

/// One touch of a multi-touch event: its id and design point.
struct TouchPoint {
    int id = 0;
    float x = 0, y = 0;
};

/// One parsed script line.
struct Command {
    /// The command word.
    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Moves,
        Up,
        Cancel,
        Tap,
        Hold,
        Drag,
        Pinch,
        Turn,
        TapItem,
        Back,
        Background,
        Foreground,
        SurfaceLost,
        Java,
        JavaAnswer,
        JavaMissing,
        Gate,
        Camera,
        Shot,
        State,
        Expect,
    };

    Kind kind = Kind::Frames;
    int line = 0;         ///< 1-based line number in the script
    std::string source;   ///< the line as written, without its end of line
    int id = 0;           ///< touch id (down/move/up/cancel)
    int count = 0;        ///< frames (frames, wait, hold, drag, pinch, turn); cameras (camera)
    float x = 0, y = 0;   ///< design points (touches, tap, hold, drag start, pinch and turn centre)
    float x2 = 0, y2 = 0; ///< drag end, design points
    /// pinch: the fingers' distance at the start and the end (design points);
    /// turn: the fingers' distance, then their angles at the start and the
    /// end (degrees)
    float distance = 0, from = 0, to = 0;
    std::vector<TouchPoint> touches; ///< moves: every touch of the one event
    int width = 0, height = 0;       ///< camera preview size, pixels
    bool front = false;              ///< camera side
    std::string word;  ///< item name, callback or method name, file name, expect path, gate action
    std::string op;    ///< expect operator
    std::string value; ///< java argument, java-answer value, expect value
    bool quoted = false; ///< the expect value was written in quotes (always text)
};

/// A bad script line: its number and what is wrong with it.
struct ScriptError {
    int line = 0;
    std::string source;
    std::string message;
};

/// A parsed script: the commands, and the bad lines (none means runnable).
struct Script {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;
};

/// Parses a whole script. Empty lines and comments make no command.
Script parseScript(std::string_view text);

/// Frames for a duration in seconds at 60 frames a second, rounded to nearest.
int framesFor(double seconds);

/// The native callbacks `java NAME` accepts.
const std::vector<std::string>& javaCallbackNames();

} // namespace zb::headless
