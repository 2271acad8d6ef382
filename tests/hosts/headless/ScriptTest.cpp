// The headless host's script language: what each line parses to, and the
// bad lines it reports with their numbers.

#include <gtest/gtest.h>

#include "hosts/headless/Script.h"

using zb::headless::Command;
using zb::headless::parseScript;
using K = Command::Kind;

namespace {
Command only(const std::string& line) {
    auto script = parseScript(line);
    EXPECT_TRUE(script.errors.empty())
        << line << ": " << (script.errors.empty() ? "" : script.errors[0].message);
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? Command{} : script.commands[0];
}
} // namespace

TEST(Script, EveryCommandParses) {
    struct Case {
        const char* line;
        K kind;
    } cases[] = {
        {"wait 0.5", K::Wait},
        {"frames 3", K::Frames},
        {"down 1 10 20", K::Down},
        {"move 1 10 20", K::Move},
        {"up 1 10 20", K::Up},
        {"cancel 1 10 20", K::Cancel},
        {"tap 384 512", K::Tap},
        {"hold 1 2 0.25", K::Hold},
        {"drag 1 2 3 4 0.5", K::Drag},
        {"moves 0 1 2 1 3 4", K::Moves},
        {"pinch 384 512 100 200 0.5", K::Pinch},
        {"turn 384 512 150 0 90 0.5", K::Turn},
        {"tap-item startGame:", K::TapItem},
        {"back", K::Back},
        {"background", K::Background},
        {"foreground", K::Foreground},
        {"surface-lost", K::SurfaceLost},
        {"java exitOK", K::Java},
        {"java selectPhotoOk /tmp/a.png", K::Java},
        {"java-answer cameraNumber 1", K::JavaAnswer},
        {"java-missing getCameraData", K::JavaMissing},
        {"gate on", K::Gate},
        {"gate right", K::Gate},
        {"camera 320 240 front 1", K::Camera},
        {"shot menu", K::Shot},
        {"state s1", K::State},
        {"expect scene == MainMenu", K::Expect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(only(c.line).kind, c.kind) << c.line;
    }
}

TEST(Script, ArgumentsAreReadAndTimeBecomesFrames) {
    Command wait = only("wait 0.5");
    EXPECT_EQ(wait.count, 30);
    Command hold = only("hold 10.5 -2 1");
    EXPECT_FLOAT_EQ(hold.x, 10.5f);
    EXPECT_FLOAT_EQ(hold.y, -2);
    EXPECT_EQ(hold.count, 60);
    Command drag = only("drag 1 2 3 4 0");
    EXPECT_EQ(drag.count, 1); // a drag always moves at least once
    EXPECT_FLOAT_EQ(drag.x2, 3);
    Command moves = only("moves 0 1 2 5 -3 4.5");
    ASSERT_EQ(moves.touches.size(), 2u);
    EXPECT_EQ(moves.touches[1].id, 5);
    EXPECT_FLOAT_EQ(moves.touches[1].x, -3);
    EXPECT_FLOAT_EQ(moves.touches[1].y, 4.5f);
    Command pinch = only("pinch 384 512 100 200 0");
    EXPECT_FLOAT_EQ(pinch.from, 100);
    EXPECT_FLOAT_EQ(pinch.to, 200);
    EXPECT_EQ(pinch.count, 1); // the fingers always move at least once
    Command turn = only("turn 1 2 150 -45 90 0.25");
    EXPECT_FLOAT_EQ(turn.distance, 150);
    EXPECT_FLOAT_EQ(turn.from, -45);
    EXPECT_FLOAT_EQ(turn.to, 90);
    EXPECT_EQ(turn.count, 15);
    Command camera = only("camera 320 240 front 1");
    EXPECT_EQ(camera.width, 320);
    EXPECT_TRUE(camera.front);
    EXPECT_EQ(camera.count, 1);
    Command photo = only(R"(java selectPhotoOk "/tmp/my pictures/a.png")");
    EXPECT_EQ(photo.value, "/tmp/my pictures/a.png");
}

TEST(Script, ExpectTakesTheRestOfTheLineOrOneQuotedValue) {
    Command plain = only("expect trace contains exit game!   # a comment");
    EXPECT_EQ(plain.word, "trace");
    EXPECT_EQ(plain.op, "contains");
    EXPECT_EQ(plain.value, "exit game!");
    EXPECT_FALSE(plain.quoted);
    Command quoted = only(R"(expect screens.X.name == "5 # not a comment")");
    EXPECT_EQ(quoted.value, "5 # not a comment");
    EXPECT_TRUE(quoted.quoted);
}

TEST(Script, CommentsBlankLinesAndLineEndsMakeNoCommand) {
    auto script = parseScript("# heading\n\n   \r\nframes 1 # trailing\r\n  # indented\nback");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[0].source, "frames 1 # trailing");
    EXPECT_EQ(script.commands[1].line, 6);
}

TEST(Script, BadLinesAreReportedWithTheirNumbers) {
    const char* bad[] = {
        "jump 1",                      // unknown command
        "gate",                        // no action
        "gate open",                   // not an action
        "wait",                        // missing argument
        "wait -1",                     // negative time
        "wait 1e9",                    // absurd time
        "frames 1.5",                  // not whole
        "frames 2 3",                  // extra word
        "down x 1 2",                  // bad id
        "tap 1",                       // missing y
        "tap 1 nan",                   // not a number
        "drag 1 2 3 4",                // missing seconds
        "moves 0 1",                   // a touch without y
        "moves 0 1 2 1 3",             // the second touch without y
        "moves 0 1 2 0 3 4",           // one touch listed twice
        "moves -1 1 2",                // bad id
        "pinch 384 512 100 200",       // missing seconds
        "pinch 384 512 0 200 1",       // fingers on one point
        "pinch 384 512 100 -5 1",      // negative distance
        "turn 384 512 150 0 1",        // missing an angle
        "turn 384 512 0 0 90 1",       // fingers on one point
        "turn 384 512 150 0 1e6 1",    // absurd angle
        "turn 384 512 150 0 90 -1",    // negative time
        "back now",                    // extra word
        "java launch",                 // unknown callback
        "java exitOK extra",           // callback without argument
        "java selectPhotoOk",          // missing path
        "java-answer cameraNumber x",  // not a whole number
        "java-answer exitDialog 1",    // void method has no answer
        "java-answer getCameraData 7", // neither null nor pattern
        "java-missing teleport",       // unknown method
        "camera 0 240 back 1",         // zero width
        "camera 320 240 left 1",       // bad side
        "shot ../escape",              // leaves the output folder
        "state a/b",                   // leaves the output folder
        "expect scene",                // missing op and value
        "expect scene ~= x",           // unknown op
        "expect scene == \"open",      // unterminated quote
        "\"tap\" 1 2",                 // quoted command word
    };
    std::string text;
    for (const char* line : bad)
        text += std::string(line) + "\nframes 1\n";
    auto script = parseScript(text);
    ASSERT_EQ(script.errors.size(), std::size(bad));
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_EQ(script.errors[i].line, static_cast<int>(2 * i + 1)) << bad[i];
        EXPECT_EQ(script.errors[i].source, bad[i]);
        EXPECT_FALSE(script.errors[i].message.empty());
    }
    EXPECT_EQ(script.commands.size(), std::size(bad)); // the good lines still parse
}
