/*
 * Turns the headless host's arguments into an Options value or one error message, and builds the
 * help page. Parsing starts from the defaults, walks the arguments once from left to right and
 * stops at the first one it can't accept, so a caller gets either complete options or an error.
 * When an option is repeated, the last one wins. Paths are stored as given, without looking at the
 * disk, and the help flag is only recorded: printing the text is left to the caller.
 */
#include "hosts/headless/Options.h"

#include <charconv>

#include "engine/platform/Language.h"

namespace zb::headless {

namespace {

// Succeeds only if the whole text is one decimal integer that fits an int. from_chars skips no
// blanks and takes no leading '+', and comparing ptr with the end refuses trailing characters: for
// "12px" it stops at 'p', so the result is false although out already holds 12.
bool parseInt(const std::string& text, int& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "WxH" with both sides between 1 and 16384 pixels.
bool parseFrame(const std::string& text, int& width, int& height) {
    // Only the first x splits the text, so a second one lands in the height part: "768x1024x2"
    // leaves "1024x2", which parseInt refuses.
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    // The sides are written to the caller's variables before the range test, so a failed call can
    // leave them changed: "0x1024" stores 0 and 1024, then fails on width > 0. parseOptions
    // returns no options in that case, so the changed values go no further.
    return parseInt(text.substr(0, x), width) && parseInt(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets) {
    Options options;
    options.assetDir = defaultAssets;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the current option's value. It moves the loop's own i,
        // captured by reference, so the loop doesn't read the value again as an option; with
        // nothing left it returns false and leaves i alone. The value isn't inspected: `--out
        // --bench` names a folder "--bench".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this flag, so `--help --nope` still ends in the unknown-option
            // error.
            options.help = true;
        } else if (arg == "--bench") {
            options.bench = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--assets" || arg == "--data" || arg == "--script" || arg == "--out" ||
                   arg == "--frame" || arg == "--lang" || arg == "--density") {
            // An empty value is refused as well as an absent one. Options uses an empty dataDir or
            // scriptPath to mean that the option was not given, and this keeps `--data ""` from
            // being mistaken for that.
            if (!value(text) || text.empty())
                return {std::nullopt, arg + " needs a value"};
            // Each name in the condition above needs a branch in this chain, or its value would be
            // read and silently dropped. The --frame branch is entered only when parsing fails: on
            // success parseFrame has already stored both sides in options.
            if (arg == "--assets")
                options.assetDir = text;
            else if (arg == "--data")
                options.dataDir = text;
            else if (arg == "--script")
                options.scriptPath = text;
            else if (arg == "--out")
                options.outDir = text;
            else if (arg == "--frame" && !parseFrame(text, options.frameWidth, options.frameHeight))
                return {std::nullopt,
                        "--frame wants WxH in pixels, e.g. 768x1024, not '" + text + "'"};
            else if (arg == "--density") {
                float density = 0;
                auto result = std::from_chars(text.data(), text.data() + text.size(), density);
                // from_chars also reads "nan" and "inf" as numbers. NaN fails every ordering
                // comparison, so !(density > 0) catches it where density <= 0 would let it
                // through, and infinity fails the upper bound. The limit itself is accepted: 0.5
                // and 8 pass, 0 and 8.5 don't.
                if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
                    !(density > 0) || density > 8)
                    return {std::nullopt, "--density wants device pixels a point between 0 and "
                                          "8, e.g. 2, not '" +
                                              text + "'"};
                options.density = density;
            } else if (arg == "--lang") {
                auto language = ze::Language::parse(text);
                if (!language)
                    return {std::nullopt, "--lang wants the engine's language code (0 English, "
                                          "1 Chinese, 7 Korean, 8 Japanese), not '" +
                                              text + "'"};
                options.language = static_cast<int>(*language);
            }
        } else {
            // Bare words end up here too, as there are no positional arguments: a script path
            // given without --script is reported as an unknown option.
            return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
        }
    }
    return {options, {}};
}

// The page repeats facts held elsewhere: the defaults in Options.h, the options read above, and
// the commands in Script.cpp. Apart from the asset folder it is fixed text, so a change in those
// places has to be made here by hand.
std::string helpText(const std::string& defaultAssets) {
    // Two raw string literals with defaultAssets joined between them. The second begins with the
    // bracket that closes "(default: ", so "assets" prints as "(default: assets)". Line breaks and
    // indentation print as typed, and a closing bracket directly followed by a double quote would
    // end the literal early.
    return R"(Usage: zimbarelle-headless [options]

Runs the game in an off-screen OpenGL ES 2.0 context, driven by a script of
inputs on a fixed-step clock (1/60 s a frame), so that a run repeats exactly.
Writes screenshots and JSON state dumps.

Options:
  --assets DIR    root of the asset package (default: )" +
           defaultAssets + R"()
  --data DIR      writable directory for settings and saved pictures
                  (default: a fresh temporary directory)
  --frame WxH     frame size in pixels (default: 768x1024); the 768 x 1024
                  design area is shown whole (show-all), with bars if needed
  --density D     device pixels a point (default: 1): 2 (with --frame
                  1536x2048) draws the 2x pictures of the package's variant
                  beside --assets (DIR-2x), 1x where it has none
  --lang CODE     the engine's language code: 0 English (default), 1 Chinese,
                  7 Korean, 8 Japanese (a two-letter code such as ko also works)
  --script FILE   the script to run; '-' reads standard input
  --out DIR       where shots (NAME.png) and dumps (NAME.json) go (default: .)
  --bench         print per-frame CPU time (median, 95th percentile, max) and
                  draw calls for the script's frames
  --trace         echo the game's trace lines to standard error
  --help          this text

Script: one command a line; '#' at the start of a word begins a comment.
Coordinates are design points, origin bottom left (the host turns them into
view coordinates of the frame). Words with spaces may be written in double
quotes with JSON escapes.

  wait S                   advance S seconds (round(S x 60) frames)
  frames N                 advance N frames of 1/60 s
  down ID X Y              touch ID goes down at (X, Y)
  move ID X Y              touch ID moves to (X, Y)
  moves ID X Y [ID X Y ...]
                           one move event carrying every listed touch, as a
                           phone reports two fingers moving together
  up ID X Y                touch ID lifts at (X, Y)
  cancel ID X Y            touch ID is cancelled at (X, Y)
  tap X Y                  down, one frame, up, one frame
  hold X Y S               down, S seconds, up, one frame
  drag X1 Y1 X2 Y2 S       down at the start, a move every frame for S
                           seconds, up at the end, one frame
  pinch CX CY D1 D2 S      two fingers (touches 0 and 1) on a level line
                           centred on (CX, CY), their distance going from D1
                           to D2 points over S seconds
  turn CX CY D A1 A2 S     two fingers D points apart centred on (CX, CY),
                           the angle of the line from touch 0 to touch 1
                           (degrees, counter-clockwise) going from A1 to A2
                           over S seconds
                           Pinch and turn: the fingers go down in two events
                           (touch 0, then touch 1, as a phone reports them)
                           and a move of both at the start points follows in
                           that frame; then one move event of both fingers a
                           frame: the start points again (at rest), S seconds
                           of motion (at least one move), the end points
                           again (at rest); then touch 1 and touch 0 lift in
                           two events, one frame
  tap-item NAME            tap the centre of the visible menu item named NAME
                           (items carry their handler's name: startGame:,
                           backButtonClick, ...)
  back                     the back key
  background               the application goes to the background
  foreground               the application comes back to the foreground
  surface-lost             the graphics context is lost: a new one is made,
                           textures reload, the surface is created again
  java NAME [ARG]          the Java side calls a native callback: exitOK,
                           grownUpsOK,
                           selectPhotoOk PATH, selectPhotoCancel,
                           shareComplete, shareFailed, shareCancel; it runs
                           at the start of the next frame
  java-answer METHOD VALUE what the Java side returns for METHOD from now on:
                           an integer for cameraNumber, isFrontCamera,
                           previewWidth, previewHeight; 'null' or 'pattern'
                           for getCameraData. The frames keep the camera's
                           size, so a larger previewWidth or previewHeight
                           makes them shorter than the preview
  java-missing METHOD      the Java side lacks METHOD (its look-up fails)
  gate on|off              from now on outside pages, shares and mail first
                           ask the grown-ups' question (off at the start):
                           the engine's gate over the game, a sum in words
                           answered on a keypad whose items are gateDigit0
                           to gateDigit9, gateOK and gateCancel; its state is
                           screens.ParentalGate (the answer included)
  gate right|wrong|cancel  answers the open question by tapping its keypad:
                           the right number and OK, a wrong one and OK, or
                           Cancel
  camera W H front|back N  the camera's preview size, side and number of
                           cameras; it delivers a moving test pattern
  shot NAME                the last frame as OUT/NAME.png
  state NAME               the state dump as OUT/NAME.json
  expect PATH OP VALUE     check a value of the live state dump; OP is ==,
                           !=, <, > or contains. PATH names keys with dots and
                           indexes (globals.bodyMask.0, screens.MainMenu.status,
                           graph.children.0.class). A failure prints the line
                           number, the line and the value; the run goes on and
                           exits non-zero at the end.

Input commands act at once; only wait, frames and the gestures advance time.
The state dump's keys: scene, globals, screens, graph, sounds (music and
effects since the previous `state`, the volumes), java (every call to the Java
side since the start, constructors of instance calls included: class, method,
signature, args), trace (trace lines since the previous `state`). `expect`
reads the same dump without starting a new window.

The stand-in Java side answers 2 cameras, a 640 x 480 back camera and no
frame until startCamera; exitDialog and the gallery only record the call (the
script answers with `java exitOK`, `java selectPhotoOk PATH`, ...).

Exit status: 0 success, 1 an expectation failed, 2 bad options or script
lines, 3 the off-screen context or the game could not start.
)";
}

} // namespace zb::headless
