/*
 * Turns script text into a list of checked commands and a list of bad lines; nothing is run here.
 * parseScript cuts the text into lines, tokenize splits a line into words, and parseCommand picks
 * a branch by the first word and fills a Command. A bad line is recorded with its first fault and
 * parsing goes on, so one pass reports every bad line. Durations are turned into 60-per-second
 * frame counts at this stage, so whoever runs the commands sees frames, not seconds.
 */
#include "hosts/headless/Script.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/debug/Json.h"
#include "hosts/common/JavaMethods.h"

namespace zb::headless {

namespace {

/// One word of a line; `quoted` when it was written in double quotes.
struct Token {
    // For a quoted word this is the decoded text, without the quotes and with its escapes
    // resolved, so only the flag below tells "5" from 5.
    std::string text;
    bool quoted = false;
};

/// Splits a line into words. A '#' at the start of a word ends the line.
/// Returns false with `error` set on an unterminated or malformed quote.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only between words, so a '#' inside a word or inside quotes is kept: a#1 is one
        // word.
        if (c == '#')
            break;
        if (c == '"') {
            // A quoted word is a JSON string: find its closing quote.
            std::size_t end = i + 1;
            // A backslash skips the character after it, so an escaped quote doesn't close the
            // word. In "a\"b" the scan goes from index 1 to 2, jumps to 4 and stops at the quote
            // at 5. A backslash at the very end of the line moves end past the size, hence the >=
            // test below.
            while (end < line.size() && line[end] != '"')
                end += line[end] == '\\' ? 2 : 1;
            if (end >= line.size()) {
                error = "unterminated quote";
                return false;
            }
            // The slice keeps both quotes, since a JSON string needs them. The JSON parser checks
            // the escapes and decodes them, so "a\"b" becomes a"b.
            auto parsed = ze::debug::parse(line.substr(i, end - i + 1));
            if (!parsed || !parsed->is_string()) {
                error = "bad escape in quoted word";
                return false;
            }
            out.push_back({parsed->get<std::string>(), true});
            i = end + 1;
            continue;
        }
        // A plain word ends only at a blank, so a quote in its middle is an ordinary character.
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        out.push_back({std::string(line.substr(i, end - i)), false});
        i = end;
    }
    return true;
}

// Reads the whole text as a finite number, or gives nullopt. from_chars accepts "inf" and "nan",
// which is why isfinite is tested; exponents such as 1e2 are fine, a leading '+' or trailing
// characters are not.
std::optional<double> number(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// As number(), but for whole numbers: "2.0" is refused because reading stops at the point, and a
// value too large for int is refused through ec.
std::optional<int> integer(const std::string& text) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Durations and counts beyond these are typing mistakes, not tests: an hour
// of frames, and coordinates far outside any frame.
constexpr double kMaxSeconds = 3600;
// The same hour as kMaxSeconds, 216000 frames. The error texts in parseCommand spell these limits
// out, so they have to change along with the constants.
constexpr int kMaxFrames = 60 * 3600;
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxDegrees = 3600;

/// Parses one line's words into `cmd`; returns an error message or "".
std::string parseCommand(const std::vector<Token>& t, Command& cmd) {
    // The caller must pass at least one word; parseScript skips lines that have none. Word 0 is
    // the command, so argument n is t[n]. Branches fill cmd as they go, and on an error it may be
    // half filled, so the caller has to discard it.
    const std::string& w = t[0].text;
    std::size_t args = t.size() - 1;
    // Gives the usage text when the argument count is wrong. The branches that index t after this
    // call return that text first, because t[i] has no bounds check of its own.
    auto wantArgs = [&](std::size_t n, const char* usage) -> std::string {
        return args == n ? "" : std::string("usage: ") + usage;
    };
    auto coord = [&](std::size_t i, float& out) -> bool {
        auto v = number(t[i].text);
        if (!v || std::fabs(*v) > kMaxCoordinate)
            return false;
        out = static_cast<float>(*v);
        return true;
    };
    auto seconds = [&](std::size_t i, int& frames) -> bool {
        auto v = number(t[i].text);
        if (!v || *v < 0 || *v > kMaxSeconds)
            return false;
        // Rounding can give 0 frames: 0.5 s makes 30, but 0.008 s is 0.48 of a frame and makes
        // none. Commands that need movement raise the count to 1 themselves.
        frames = framesFor(*v);
        return true;
    };
    // Shots and dumps are written inside the output folder only.
    auto fileName = [&](const std::string& name) {
        return !name.empty() && name.find('/') == std::string::npos && name != "." &&
               name != ".." && name.find('\0') == std::string::npos;
    };

    using K = Command::Kind;
    if (w == "wait") {
        cmd.kind = K::Wait;
        if (auto e = wantArgs(1, "wait SECONDS"); !e.empty())
            return e;
        return seconds(1, cmd.count) ? "" : "wait wants seconds from 0 to 3600";
    }
    if (w == "frames") {
        cmd.kind = K::Frames;
        if (auto e = wantArgs(1, "frames N"); !e.empty())
            return e;
        auto n = integer(t[1].text);
        if (!n || *n < 0 || *n > kMaxFrames)
            return "frames wants a whole number from 0 to 216000";
        cmd.count = *n;
        return "";
    }
    if (w == "down" || w == "move" || w == "up" || w == "cancel") {
        cmd.kind = w == "down" ? K::Down : w == "move" ? K::Move : w == "up" ? K::Up : K::Cancel;
        // The temporary string behind c_str() lives until wantArgs has returned, and wantArgs
        // copies the text into its own result, so no pointer outlives it.
        if (auto e = wantArgs(3, (w + " ID X Y").c_str()); !e.empty())
            return e;
        auto id = integer(t[1].text);
        if (!id || *id < 0 || *id > 1000)
            return "touch ID wants a whole number from 0 to 1000";
        cmd.id = *id;
        return coord(2, cmd.x) && coord(3, cmd.y) ? "" : "X and Y want numbers (design points)";
    }
    if (w == "moves") {
        cmd.kind = K::Moves;
        // Arguments come in threes: six make two touches, read at i = 1 and i = 4, while four are
        // refused before the loop could index past the end.
        if (args < 3 || args % 3 != 0)
            return "usage: moves ID X Y [ID X Y ...]";
        for (std::size_t i = 1; i < t.size(); i += 3) {
            auto id = integer(t[i].text);
            if (!id || *id < 0 || *id > 1000)
                return "touch ID wants a whole number from 0 to 1000";
            // One event carries each touch ID at most once, so every new ID is compared with those
            // already stored.
            for (const TouchPoint& earlier : cmd.touches)
                if (earlier.id == *id)
                    return "touch " + std::to_string(*id) + " is listed twice";
            TouchPoint p{*id, 0, 0};
            if (!coord(i + 1, p.x) || !coord(i + 2, p.y))
                return "X and Y want numbers (design points)";
            cmd.touches.push_back(p);
        }
        return "";
    }
    if (w == "pinch" || w == "turn") {
        bool pinch = w == "pinch";
        cmd.kind = pinch ? K::Pinch : K::Turn;
        if (auto e = wantArgs(pinch ? 5 : 6,
                              pinch ? "pinch CX CY D1 D2 SECONDS" : "turn CX CY D A1 A2 SECONDS");
            !e.empty())
            return e;
        if (!coord(1, cmd.x) || !coord(2, cmd.y))
            return "CX and CY want numbers (design points)";
        // Two fingers on one point make no distance to scale by or angle to
        // turn by.
        auto distance = [&](std::size_t i, float& out) { return coord(i, out) && out > 0; };
        // Unlike coord, the limit is in degrees, and zero and negative angles are valid.
        auto angle = [&](std::size_t i, float& out) {
            auto v = number(t[i].text);
            if (!v || std::fabs(*v) > kMaxDegrees)
                return false;
            out = static_cast<float>(*v);
            return true;
        };
        // The from and to fields are shared: distances for pinch, degrees for turn. Only turn
        // fills distance, which stays 0 for pinch.
        if (pinch && (!distance(3, cmd.from) || !distance(4, cmd.to)))
            return "D1 and D2 want distances above 0 (design points)";
        if (!pinch && !distance(3, cmd.distance))
            return "D wants a distance above 0 (design points)";
        if (!pinch && (!angle(4, cmd.from) || !angle(5, cmd.to)))
            return "A1 and A2 want angles from -3600 to 3600 (degrees)";
        if (!seconds(pinch ? 5 : 6, cmd.count))
            return w + " wants seconds from 0 to 3600";
        if (cmd.count < 1)
            cmd.count = 1; // the fingers always move at least once
        return "";
    }
    if (w == "tap") {
        cmd.kind = K::Tap;
        if (auto e = wantArgs(2, "tap X Y"); !e.empty())
            return e;
        return coord(1, cmd.x) && coord(2, cmd.y) ? "" : "X and Y want numbers (design points)";
    }
    if (w == "hold") {
        cmd.kind = K::Hold;
        if (auto e = wantArgs(3, "hold X Y SECONDS"); !e.empty())
            return e;
        if (!coord(1, cmd.x) || !coord(2, cmd.y))
            return "X and Y want numbers (design points)";
        // A hold may last 0 frames, unlike drag, pinch and turn, which need at least one move.
        return seconds(3, cmd.count) ? "" : "hold wants seconds from 0 to 3600";
    }
    if (w == "drag") {
        cmd.kind = K::Drag;
        if (auto e = wantArgs(5, "drag X1 Y1 X2 Y2 SECONDS"); !e.empty())
            return e;
        if (!coord(1, cmd.x) || !coord(2, cmd.y) || !coord(3, cmd.x2) || !coord(4, cmd.y2))
            return "X1 Y1 X2 Y2 want numbers (design points)";
        if (!seconds(5, cmd.count))
            return "drag wants seconds from 0 to 3600";
        if (cmd.count < 1)
            cmd.count = 1; // a drag always has at least one move
        return "";
    }
    if (w == "tap-item") {
        cmd.kind = K::TapItem;
        if (auto e = wantArgs(1, "tap-item NAME"); !e.empty())
            return e;
        // The name is not looked up here, as the menu is known only while the game runs.
        cmd.word = t[1].text;
        return "";
    }
    if (w == "back" || w == "background" || w == "foreground" || w == "surface-lost") {
        cmd.kind = w == "back"         ? K::Back
                   : w == "background" ? K::Background
                   : w == "foreground" ? K::Foreground
                                       : K::SurfaceLost;
        return wantArgs(0, w.c_str());
    }
    if (w == "java") {
        cmd.kind = K::Java;
        if (args < 1 || args > 2)
            return "usage: java NAME [ARG]";
        cmd.word = t[1].text;
        bool known = false;
        for (const auto& name : javaCallbackNames())
            known = known || name == cmd.word;
        if (!known)
            return "unknown callback '" + cmd.word +
                   "' (exitOK, selectPhotoOk PATH, selectPhotoCancel, shareComplete, "
                   "shareFailed, shareCancel)";
        bool wantsArg = cmd.word == "selectPhotoOk";
        // Refuses both mismatches at once: selectPhotoOk without a path, and any other callback
        // with an argument. For `java exitOK x`, wantsArg is false and args == 2 is true, so they
        // differ.
        if (wantsArg != (args == 2))
            return wantsArg ? "usage: java selectPhotoOk PATH"
                            : "java " + cmd.word + " takes no argument";
        if (wantsArg)
            cmd.value = t[2].text;
        return "";
    }
    if (w == "java-answer") {
        cmd.kind = K::JavaAnswer;
        if (auto e = wantArgs(2, "java-answer METHOD VALUE"); !e.empty())
            return e;
        cmd.word = t[1].text;
        cmd.value = t[2].text;
        const common::JavaMethod* method = common::findJavaMethod(cmd.word);
        if (!method)
            return "unknown Java method '" + cmd.word + "'";
        // The JNI signature decides which answers are valid: "()I" returns an int and "()[I" an
        // int array. Methods with any other signature fall through to the last message.
        if (method->signature == "()I")
            return integer(cmd.value) ? "" : cmd.word + " answers a whole number";
        if (method->signature == "()[I")
            return cmd.value == "null" || cmd.value == "pattern"
                       ? ""
                       : "getCameraData answers 'null' or 'pattern'";
        return cmd.word + " returns nothing; only its presence can be set (java-missing)";
    }
    if (w == "java-missing") {
        cmd.kind = K::JavaMissing;
        if (auto e = wantArgs(1, "java-missing METHOD"); !e.empty())
            return e;
        cmd.word = t[1].text;
        return common::findJavaMethod(cmd.word) ? "" : "unknown Java method '" + cmd.word + "'";
    }
    if (w == "gate") {
        cmd.kind = K::Gate;
        if (auto e = wantArgs(1, "gate on|off|right|wrong|cancel"); !e.empty())
            return e;
        cmd.word = t[1].text;
        for (const char* action : {"on", "off", "right", "wrong", "cancel"})
            if (cmd.word == action)
                return "";
        return "gate wants on, off, right, wrong or cancel";
    }
    if (w == "camera") {
        cmd.kind = K::Camera;
        if (auto e = wantArgs(4, "camera W H front|back N"); !e.empty())
            return e;
        auto width = integer(t[1].text);
        auto height = integer(t[2].text);
        auto cameras = integer(t[4].text);
        if (!width || !height || *width < 1 || *height < 1 || *width > 4096 || *height > 4096)
            return "camera W H want whole numbers from 1 to 4096 (pixels)";
        if (t[3].text != "front" && t[3].text != "back")
            return "camera side is 'front' or 'back'";
        if (!cameras || *cameras < 0 || *cameras > 16)
            return "camera N wants a whole number from 0 to 16";
        cmd.width = *width;
        cmd.height = *height;
        cmd.front = t[3].text == "front";
        // For this command count holds the number of cameras, not frames, and 0 is allowed.
        cmd.count = *cameras;
        return "";
    }
    if (w == "shot" || w == "state") {
        cmd.kind = w == "shot" ? K::Shot : K::State;
        if (auto e = wantArgs(1, (w + " NAME").c_str()); !e.empty())
            return e;
        cmd.word = t[1].text;
        return fileName(cmd.word) ? "" : "NAME is a file name without '/'";
    }
    if (w == "expect") {
        cmd.kind = K::Expect;
        if (args < 3)
            return "usage: expect PATH OP VALUE";
        cmd.word = t[1].text;
        cmd.op = t[2].text;
        if (cmd.op != "==" && cmd.op != "!=" && cmd.op != "<" && cmd.op != ">" &&
            cmd.op != "contains")
            return "unknown operator '" + cmd.op + "' (==, !=, <, >, contains)";
        // The value is the rest of the line: one quoted word, or plain words
        // joined by single spaces.
        if (args == 3 && t[3].quoted) {
            // The text alone can't show that it was quoted, so the flag travels with it: "5" and 5
            // give the same value.
            cmd.value = t[3].text;
            cmd.quoted = true;
            return "";
        }
        // Blanks between plain words collapse, so `x   y` becomes "x y"; a value whose spacing
        // matters has to be quoted. A single quoted word was handled above, so a quoted one here
        // means a mixture.
        for (std::size_t i = 3; i < t.size(); ++i) {
            if (t[i].quoted)
                return "quote the whole value or none of it";
            cmd.value += (i > 3 ? " " : "") + t[i].text;
        }
        return "";
    }
    return "unknown command '" + w + "'";
}

} // namespace

// lround rounds to the nearest frame, so 0.51 s, or 30.6 frames, gives 31. There is no range check
// here; parseCommand limits the seconds before calling.
int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

const std::vector<std::string>& javaCallbackNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A name added here is accepted by `java` without an argument unless parseCommand's
    // wantsArg test is extended too.
    static const std::vector<std::string> names = {
        "exitOK",        "grownUpsOK",  "selectPhotoOk", "selectPhotoCancel",
        "shareComplete", "shareFailed", "shareCancel"};
    return names;
}

Script parseScript(std::string_view text) {
    Script script;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before anything can skip the line, so blank, comment and bad lines count too and
        // the number matches the one in an editor.
        ++number;
        // Handles scripts with CRLF line ends. tokenize would treat the '\r' as a blank anyway,
        // but it would remain in the source text kept for messages.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(line, tokens, error)) {
            script.errors.push_back({number, std::string(line), error});
            continue;
        }
        if (tokens.empty())
            continue;
        Command cmd;
        cmd.line = number;
        cmd.source = std::string(line);
        // Command words are matched exactly, and a quoted one is refused before parseCommand sees
        // it: `"wait" 1` is an error.
        error = tokens[0].quoted ? "a command word is not quoted" : parseCommand(tokens, cmd);
        if (!error.empty())
            script.errors.push_back({number, cmd.source, error});
        else
            script.commands.push_back(std::move(cmd));
    }
    return script;
}

} // namespace zb::headless
