// zimbarelle-headless as a program: options, every script command, expect,
// shots and the state dump, run against the test game in a fresh process.

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/debug/Json.h"
#include "engine/render/Image.h"

// Runs the host program as a child process and judges it from outside, by its exit status, its two
// output streams and the files it writes. A test hands a script to run(), or bare options to
// runArgs(); both go through spawn() and give back a RunResult, from which dumps are read with
// state() and pictures from dir. Many checks are expect lines inside the script, so a status of 0
// already says that those held. Runs of one test share its temporary folder, but run() numbers its
// output directories so that earlier results stay readable.
extern char** environ;

namespace fs = std::filesystem;
using ze::debug::at;
using ze::debug::Json;

namespace {

/// What one run of the host left behind.
struct RunResult {
    // Holds the exit code, or 128 plus the signal number for a child ended by a signal; -1 means
    // that the program could not be started.
    int status = -1;
    std::string out; ///< standard output
    std::string err; ///< standard error
    // Stays empty after runArgs(), which sets no output directory, so state() is meant for results
    // of run().
    fs::path dir;    ///< the --out directory

    /// The dump written by `state NAME`.
    Json state(const std::string& name) const {
        // state("s") reads s.json in dir. A file that is missing or malformed gives text that does
        // not parse: the test is marked as failed and a default Json comes back, but the test is
        // not stopped here.
        std::ifstream file(dir / (name + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        auto json = ze::debug::parse(text.str());
        EXPECT_TRUE(json) << name;
        return json ? *json : Json();
    }
};

// Binary mode keeps the bytes as they are, which lets two dumps be compared exactly. A file that
// cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A temporary folder per test with an asset package of one picture: a
/// 64 x 64 opaque square of (200, 40, 40).
class HeadlessRun : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the folders of tests running side by side apart.
        root_ = fs::temp_directory_path() /
                ("zb-headless-test-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, so that an old dump
        // cannot pass for a new one.
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        ze::Image picture(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixel(x, y, {200, 40, 40, 255});
        // A fatal failure in SetUp makes googletest skip the test body, so no script runs without
        // the picture.
        ASSERT_TRUE(picture.savePng((root_ / "assets" / "pic.png").string()));
    }
    void TearDown() override {
        // After a failure the folder stays, with its scripts, dumps, shots and output, for a look
        // at what happened.
        if (!HasFailure())
            fs::remove_all(root_);
    }

    /// Runs the host with `script` (as a file, or on standard input when
    /// `viaStdin`) and `args` after the defaults.
    RunResult run(const std::string& script, std::vector<std::string> args = {},
                  bool viaStdin = false) {
        RunResult r;
        // The counter goes up first, so the first run of a test uses out1 and script1, the second
        // out2 and script2.
        r.dir = root_ / ("out" + std::to_string(++runs_));
        fs::path scriptFile = root_ / ("script" + std::to_string(runs_));
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the child opens it.
        std::ofstream(scriptFile) << script;
        std::vector<std::string> argv = {
            ZB_TEST_RUNNER, "--assets", (root_ / "assets").string(),         "--out",
            r.dir.string(), "--script", viaStdin ? "-" : scriptFile.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        // With a script file, standard input is /dev/null, so a child that reads it by mistake
        // gets the end of input instead of waiting.
        r.status = spawn(argv, viaStdin ? scriptFile : fs::path("/dev/null"), r);
        return r;
    }

    /// Runs exactly `argv`, nothing added.
    RunResult runArgs(std::vector<std::string> args) {
        RunResult r;
        // The program goes first because spawn() starts argv[0]. args is a copy, so the caller's
        // list is unchanged.
        args.insert(args.begin(), ZB_TEST_RUNNER);
        r.status = spawn(args, "/dev/null", r);
        return r;
    }

    // Also holds the stdout and stderr files, which a later spawn in the same test overwrites.
    fs::path root_;

private:
    int spawn(const std::vector<std::string>& args, const fs::path& input, RunResult& r) {
        fs::path outFile = root_ / "stdout", errFile = root_ / "stderr";
        // These pointers lead into the strings of args, which must stay unchanged until the child
        // has started. The const_cast below is there because posix_spawn takes char* entries.
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The file actions run in the child before the program starts: descriptor 0 reads the
        // input, 1 and 2 write to their files. The test's own streams are not touched.
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        // posix_spawn returns an error number, with 0 for success, and does not search PATH, so
        // argv[0] must be a path to the program.
        int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return -1;
        int status = 0;
        // The output files are read after the child has ended, when nothing more is being written
        // by it; waiting also collects the finished process.
        waitpid(pid, &status, 0);
        r.out = readFile(outFile);
        r.err = readFile(errFile);
        // An exit code is passed on as it is. A child ended by signal 11 gives 128 + 11 = 139,
        // which the checks for 0, 1 and 2 cannot take for an ordinary result.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Counts calls of run(); runArgs() leaves it alone.
    int runs_ = 0;
};

/// The first node (depth first) under `node` with `tag`, or null.
const Json* findTag(const Json& node, int tag) {
    // The node itself is tested before its children, so an outer match wins over an inner one. The
    // result points into the caller's Json, which must outlive it.
    if (const Json* t = at(node, "tag"); t && t->get<double>() == tag)
        return &node;
    if (const Json* children = at(node, "children"))
        for (const Json& child : *children)
            if (const Json* found = findTag(child, tag))
                return found;
    // Reached when neither the node nor its children match; a node without a "children" member
    // ends its branch here too.
    return nullptr;
}

// ---- options ---------------------------------------------------------------------

TEST_F(HeadlessRun, HelpDocumentsEveryOptionAndCommand) {
    // Goes through runArgs() to show that help needs neither assets nor a script.
    RunResult r = runArgs({"--help"});
    EXPECT_EQ(r.status, 0);
    // Each word may stand anywhere in standard output. A new option or command needs an entry
    // here, or its help text can go missing unnoticed.
    const char* words[] = {"--assets",
                           "--data",
                           "--frame",
                           "--lang",
                           "--script",
                           "--out",
                           "--bench",
                           "wait S",
                           "frames N",
                           "down ID X Y",
                           "move ID X Y",
                           "up ID X Y",
                           "cancel ID X Y",
                           "tap X Y",
                           "hold X Y S",
                           "drag X1 Y1 X2 Y2 S",
                           "moves ID X Y [ID X Y ...]",
                           "pinch CX CY D1 D2 S",
                           "turn CX CY D A1 A2 S",
                           "tap-item NAME",
                           "back",
                           "background",
                           "foreground",
                           "surface-lost",
                           "java NAME [ARG]",
                           "java-answer METHOD VALUE",
                           "java-missing METHOD",
                           "camera W H front|back N",
                           "shot NAME",
                           "state NAME",
                           "expect PATH OP VALUE",
                           "contains",
                           "768x1024"};
    for (const char* word : words)
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST_F(HeadlessRun, BadOptionsAreRefusedWithAReason) {
    // Covers a zero width, a size that is not numbers, an unknown language, an unknown option, an
    // option without its value and a script that does not exist.
    const std::vector<std::string> cases[] = {
        {"--frame", "0x100"}, {"--frame", "wide"}, {"--lang", "klingon"},
        {"--bogus"},          {"--script"},        {"--script", "/no/such/script"},
    };
    for (const auto& args : cases) {
        RunResult r = runArgs(args);
        // Status 2 means that the host refused its options or script; a run whose expectations
        // failed ends with 1.
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_FALSE(r.err.empty()) << args[0];
    }
}

// ---- the script language ---------------------------------------------------------

TEST_F(HeadlessRun, BadLinesAreReportedWithTheirNumbersAndNothingRuns) {
    RunResult r = run("frames 1\nfly away\nstate s\ntap 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: fly away"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: tap 1"), std::string::npos) << r.err;
    // The good first line must not be blamed.
    EXPECT_EQ(r.err.find("line 1"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(r.dir / "s.json"));
}

TEST_F(HeadlessRun, AFailedExpectationNamesItsLineAndValueAndTheRunGoesOn) {
    RunResult r = run("frames 1\n"
                      "expect globals.itemTaps == 5\n"
                      "expect scene == testgame::TestLayer\n"
                      "expect globals.nothing > 1\n"
                      "state after\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2: expect globals.itemTaps == 5"), std::string::npos) << r.err;
    // The message has to give the value found, not just repeat the expectation.
    EXPECT_NE(r.err.find("globals.itemTaps is 0"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: expect globals.nothing > 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(missing)"), std::string::npos) << r.err;
    // The state command comes after both failures, so its file proves that the script was carried
    // on to the end.
    EXPECT_TRUE(fs::exists(r.dir / "after.json"));
}

TEST_F(HeadlessRun, TouchesArriveAtTheirDesignPointsOnEveryFrameShape) {
    // Landscape and odd frames letterbox the design area; the game must still
    // see the design points the script names.
    const char* script = "tap 384 512\n"
                         "expect trace contains touch began 0 384 512\n"
                         "expect trace contains touch ended 0 384 512\n"
                         "down 3 10 20\n"
                         "move 3 700 1000\n"
                         "up 3 700 1000\n"
                         "down 4 5 5\n"
                         "cancel 4 6 6\n"
                         "expect trace contains touch began 3 10 20\n"
                         "expect trace contains touch moved 3 700 1000\n"
                         "expect trace contains touch ended 3 700 1000\n"
                         "expect trace contains touch cancelled 4 6 6\n";
    // At 1024x768 the scale is 768 / 1024 = 0.75 and the side bars are 224 pixels wide, so design
    // point 384, 512 lies at 224 + 384 x 0.75 = 512 across and 512 x 0.75 = 384 along the height.
    // The taller frames such as 500x1000 have their bars above and below instead.
    for (const char* frame : {"768x1024", "1024x768", "1536x2048", "500x1000", "1080x1920"}) {
        RunResult r = run(script, {"--frame", frame});
        EXPECT_EQ(r.status, 0) << frame << "\n" << r.err;
    }
}

TEST_F(HeadlessRun, GesturesTakeTheirTime) {
    // Half a second is 30 frames and so 30 moves; the 15th is halfway from 0, 0 to 100, 50, at 50,
    // 25. The count of exactly 30 also shows that the hold before it sends no moves.
    RunResult r = run("hold 300 300 1\n"
                      "drag 0 0 100 50 0.5\n"
                      "expect globals.touchMoves == 30\n"
                      "expect trace contains touch moved 0 50 25\n"
                      "wait 0.5\n"
                      "frames 4\n"
                      "tap 1 1\n"
                      "state s\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The frame of each touch line, in order: hold, drag (down, 30 moves,
    // up), tap. The test game traces the director's frame count.
    std::vector<long> frames;
    // The dump is kept in a variable because at() gives a pointer into it; looping over a
    // temporary would leave that pointer dangling.
    Json s = r.state("s");
    for (const Json& line : *at(s, "trace")) {
        const std::string& text = line.get<std::string>();
        // In this statement the name at is a text position and hides the lookup function. The
        // marker " at frame " is 10 characters long, so the number starts at position at + 10.
        if (auto at = text.find(" at frame ");
            at != std::string::npos && text.find("TestLayer touch ") != std::string::npos)
            frames.push_back(std::stol(text.substr(at + 10)));
    }
    // Indexes 0 and 1 are the hold, 2 the drag's down, 3 to 32 its moves, 33 its up, and 34 and 35
    // the tap.
    ASSERT_EQ(frames.size(), 2u + 32u + 2u);
    EXPECT_EQ(frames[1] - frames[0], 60); // hold 1 s: 60 frames between down and up
    EXPECT_EQ(frames[2] - frames[1], 1);  // a frame after the up, then the drag's down
    // The first move, at index 3, shares the frame of the down; each later move comes one frame
    // after the one before.
    for (std::size_t i = 3; i <= 32; ++i) // a move every frame
        EXPECT_EQ(frames[i] - frames[i - 1], i == 3 ? 0 : 1) << i;
    EXPECT_EQ(frames[33], frames[32] + 1);          // the up after the last move's frame
    EXPECT_EQ(frames[34] - frames[33], 1 + 30 + 4); // wait 0.5 s and 4 frames later, the tap
    EXPECT_EQ(frames[35] - frames[34], 1);
}

TEST_F(HeadlessRun, TwoFingersMoveInOneEventAFrame) {
    // Each state command follows one gesture, and a dump's trace begins where the previous dump
    // ended, so the event indexes below start from 0 for each gesture.
    RunResult r = run("down 0 10 20\n"
                      "down 1 30 40\n"
                      "moves 0 11 21 1 31 41\n"
                      "up 0 11 21\n"
                      "up 1 31 41\n"
                      "state raw\n"
                      "pinch 384 512 100 200 0.5\n"
                      "state pinch\n"
                      "turn 384 512 200 0 90 0.5\n"
                      "state turn\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole-event lines of the test game: what the event carried, and
    // its frame.
    struct Event {
        std::string what;
        long frame;
    };
    // Cuts out the text between the two markers: "TestLayer event " has 16 characters and " at
    // frame " has 10. Lines with one marker missing are skipped, so the single-touch lines do not
    // count.
    auto events = [&](const std::string& name) {
        std::vector<Event> out;
        Json dump = r.state(name);
        for (const Json& line : *at(dump, "trace")) {
            const std::string& text = line.get<std::string>();
            auto start = text.find("TestLayer event ");
            auto at = text.find(" at frame ");
            if (start != std::string::npos && at != std::string::npos)
                out.push_back(
                    {text.substr(start + 16, at - start - 16), std::stol(text.substr(at + 10))});
        }
        return out;
    };
    std::vector<Event> raw = events("raw");
    // Two downs, one move and two ups. The moves line gives one event with both fingers, where two
    // separate events would make the total 6.
    ASSERT_EQ(raw.size(), 5u);
    EXPECT_EQ(raw[2].what, "moved [0 11 21] [1 31 41]");

    // Pinch: two downs and a move at the start points in their frame; then a
    // move a frame: at rest, 30 in motion, at rest; two ups a frame later.
    std::vector<Event> pinch = events("pinch");
    // The total is 37: indexes 0 and 1 are the downs, 2 the move in their frame, 3 the rest, 4 to
    // 33 the motion, 34 the rest at the end, 35 and 36 the ups.
    ASSERT_EQ(pinch.size(), 2u + 1u + 1u + 30u + 1u + 2u);
    // The fingers start 100 apart about 384, so they stand 50 to either side, at 334 and 434.
    EXPECT_EQ(pinch[0].what, "began [0 334 512]");
    EXPECT_EQ(pinch[1].what, "began [1 434 512]");
    EXPECT_EQ(pinch[2].what, "moved [0 334 512] [1 434 512]");
    EXPECT_EQ(pinch[2].frame, pinch[0].frame);
    EXPECT_EQ(pinch[3].what, pinch[2].what);
    // Index 18 is step 15 of 30: the distance is 100 + 100 x 15 / 30 = 150, which puts the fingers
    // 75 from the centre.
    EXPECT_EQ(pinch[18].what, "moved [0 309 512] [1 459 512]"); // halfway: 150 apart
    EXPECT_EQ(pinch[33].what, "moved [0 284 512] [1 484 512]");
    EXPECT_EQ(pinch[34].what, pinch[33].what);
    for (std::size_t i = 3; i <= 34; ++i)
        EXPECT_EQ(pinch[i].frame - pinch[i - 1].frame, 1) << i;
    // The second finger lifts before the first, the reverse of the order in which they landed.
    EXPECT_EQ(pinch[35].what, "ended [1 484 512]");
    EXPECT_EQ(pinch[36].what, "ended [0 284 512]");
    EXPECT_EQ(pinch[35].frame, pinch[34].frame + 1);

    // Turn: the line from touch 0 to touch 1 turns counter-clockwise.
    std::vector<Event> turn = events("turn");
    ASSERT_EQ(turn.size(), 37u);
    // At 0 degrees and 200 apart the fingers lie level, 100 to either side of 384.
    EXPECT_EQ(turn[3].what, "moved [0 284 512] [1 484 512]");
    // Step 15 of 30 again. With a radius of 100, both offsets are 100 x 0.7071 = 70.7, so touch 1
    // is at 454.7, 582.7 and touch 0 at 313.3, 441.3, traced as whole numbers.
    EXPECT_EQ(turn[18].what, "moved [0 313 441] [1 455 583]"); // 45 degrees
    // At 90 degrees touch 1 has the larger y. Design points count y upwards, which is what makes
    // this turn counter-clockwise.
    EXPECT_EQ(turn[34].what, "moved [0 384 412] [1 384 612]");
}

TEST_F(HeadlessRun, TapItemFindsOnlyVisibleItems) {
    RunResult r = run("tap-item testItem:\n"
                      "expect globals.itemTaps == 1\n"
                      "expect java contains exitDialog\n"
                      "expect sounds.effects.0.path == click.mp3\n"
                      "tap-item hiddenItem:\n"
                      "tap-item noSuchItem:\n"
                      "expect trace contains TestLayer::testItem\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 5: tap-item hiddenItem:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 6: tap-item noSuchItem:"), std::string::npos) << r.err;
    // Those two are the only failures.
    EXPECT_NE(r.err.find("2 failure(s)"), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, BackKeyAndLifecycleReachTheGame) {
    // The counters must be exactly 1, so a key or a lifecycle change that is delivered twice fails
    // just like one that is lost.
    RunResult r = run("back\n"
                      "background\n"
                      "frames 2\n"
                      "foreground\n"
                      "expect globals.backKeys == 1\n"
                      "expect globals.backgrounds == 1\n"
                      "expect globals.foregrounds == 1\n"
                      "expect trace contains TestLayer::onBackKey\n"
                      "expect trace contains TestApp background\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessRun, JavaCallbacksArriveAtTheNextFrame) {
    // The check between the first java line and its frame shows that a callback waits in line.
    // shareCancel and shareComplete then share one frame, and the result is the later one, so
    // their order is kept. The quotes keep a path with a space together as one argument.
    RunResult r = run("java shareFailed\n"
                      "expect globals.shareResult == \"\"\n"
                      "frames 1\n"
                      "expect globals.shareResult == failed\n"
                      "java shareCancel\n"
                      "java shareComplete\n"
                      "frames 1\n"
                      "expect globals.shareResult == complete\n"
                      "java selectPhotoCancel\n"
                      "java selectPhotoOk \"/tmp/a photo.png\"\n"
                      "frames 1\n"
                      "expect trace contains photo cancelled\n"
                      "expect globals.photoPath == \"/tmp/a photo.png\"\n"
                      "java exitOK\n"
                      "frames 1\n"
                      "expect trace contains exit game!\n"
                      "frames 5\n");
    // The frames asked for after exitOK do not count as a failure: a game that ends itself still
    // gives status 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("the game ended"), std::string::npos) << r.err;
}

// cameraLength counts pixels, not bytes: 640 x 480 = 307200 and 4 x 2 = 8. The marker's bytes 0,
// 0, 0, 255 read as a little-endian int are 0xFF000000, or -16777216. Width and data are answered
// separately: null or missing data gives length -1, while a missing previewWidth gives width 0 and
// leaves the length at 8.
TEST_F(HeadlessRun, TheCameraFollowsCameraAnswerAndMissingLines) {
    // Before startCamera the Java side has no frame; after it, the default
    // 640 x 480 pattern; then the script's sizes, answers and gaps.
    RunResult r = run("frames 1\n"
                      "tap-item cameraItem:\n"
                      "expect java contains startCamera\n"
                      "expect globals.cameraWidth == 640\n"
                      "expect globals.cameraLength == 307200\n"
                      "camera 4 2 front 1\n"
                      "frames 1\n"
                      "expect globals.cameraWidth == 4\n"
                      "expect globals.cameraLength == 8\n"
                      // The front camera's marker: bytes 0, 0, 0, 255 in memory.
                      "expect globals.cameraFirstPixel == -16777216\n"
                      "java-answer previewWidth 10\n"
                      "java-answer getCameraData null\n"
                      "frames 1\n"
                      "expect globals.cameraWidth == 10\n"
                      "expect globals.cameraLength == -1\n"
                      "java-answer getCameraData pattern\n"
                      "java-missing previewWidth\n"
                      "frames 1\n"
                      "expect globals.cameraWidth == 0\n"
                      "expect globals.cameraLength == 8\n"
                      "java-missing getCameraData\n"
                      "frames 1\n"
                      "expect globals.cameraLength == -1\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// ---- shots, lost contexts and the dump ---------------------------------------------

TEST_F(HeadlessRun, ShotsShowTheFrameWithBarsAndSurviveALostContext) {
    // Each lost surface decodes the one cached picture once (not once by the
    // host and again by the game's entry).
    RunResult r = run("frames 1\n"
                      "shot before\n"
                      "expect globals.texturesCached == 1\n"
                      "expect globals.texturesReloaded == 0\n"
                      "surface-lost\n"
                      "frames 1\n"
                      "shot after\n"
                      "expect globals.surfaceCreations == 2\n"
                      "expect globals.texturesReloaded == 1\n"
                      "expect trace contains surface re-created\n"
                      "surface-lost\n"
                      "frames 1\n"
                      "shot again\n"
                      "expect globals.texturesReloaded == 2\n",
                      {"--frame", "1024x768"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The last two shots are drawn after a lost surface, so a picture that was not loaded again
    // would show at the centre pixel.
    for (const char* name : {"before", "after", "again"}) {
        auto image = ze::Image::loadFile((r.dir / (std::string(name) + ".png")).string());
        ASSERT_TRUE(image) << name;
        // A shot covers the whole frame with its bars, not just the design area.
        EXPECT_EQ(image->width(), 1024);
        EXPECT_EQ(image->height(), 768);
        // The design area is 576 x 768 in the middle: bars of 224 pixels.
        EXPECT_EQ(image->pixel(100, 384), (ze::Color4B{0, 0, 0, 255})) << name;
        // The sprite: 64 design points = 48 pixels around the centre.
        EXPECT_EQ(image->pixel(512, 384), (ze::Color4B{200, 40, 40, 255})) << name;
    }
}

TEST_F(HeadlessRun, TheStateDumpHasItsKeysAndTheSceneGraph) {
    RunResult r = run("frames 2\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Json s = r.state("s");
    std::vector<std::string> members;
    for (const auto& member : s.items())
        members.push_back(member.key());
    // The keys are compared as an ordered list, so a member that is added, dropped or moved
    // changes this test.
    EXPECT_EQ(members, (std::vector<std::string>{"scene", "globals", "screens", "graph", "sounds",
                                                 "java", "trace"}));
    EXPECT_EQ(at(s, "scene")->get<std::string>(), "testgame::TestLayer");
    EXPECT_EQ(at(s, "globals.surfaceCreations")->get<double>(), 1);
    EXPECT_EQ(at(s, "screens.TestLayer.children")->get<double>(), 3); // sprite, menu, event log
    EXPECT_EQ(at(s, "graph.class")->get<std::string>(), "ze::Scene");
    EXPECT_EQ(at(s, "graph.children.0.class")->get<std::string>(), "testgame::TestLayer");
    EXPECT_EQ(at(s, "graph.children.0.name")->get<std::string>(), "TestLayer");

    // Searching by tag finds the sprite wherever it sits in the graph. The pointer leads into s,
    // which has to stay alive for the checks below.
    const Json* sprite = findTag(*at(s, "graph"), 7);
    ASSERT_TRUE(sprite);
    const char* keys[] = {"class",   "tag", "name", "picture", "visible",
                          "opacity", "z",   "box",  "children"};
    // Names a missing key in the test output before the lines below read the values.
    for (const char* key : keys)
        EXPECT_TRUE(at(*sprite, key)) << key;
    EXPECT_EQ(at(*sprite, "class")->get<std::string>(), "ze::Sprite");
    EXPECT_EQ(at(*sprite, "name")->get<std::string>(), "testSprite");
    // Looks for the file name within the text, since the assets folder differs from run to run.
    EXPECT_NE(at(*sprite, "picture")->get<std::string>().find("pic.png"), std::string::npos);
    EXPECT_EQ(at(*sprite, "z")->get<double>(), 1);
    EXPECT_EQ(at(*sprite, "opacity")->get<double>(), 255);
    // The box is x, y, width and height in design points: a 64 x 64 square centred at 384, 512
    // starts at 384 - 32 = 352 and 512 - 32 = 480.
    EXPECT_EQ(at(*sprite, "box")->dump(), "[352,480,64,64]");

    EXPECT_EQ(at(s, "sounds.music.0.path")->get<std::string>(), "music.mp3");
    EXPECT_EQ(at(s, "sounds.musicVolume")->get<double>(), 0.5);
    EXPECT_TRUE(at(s, "java")->is_array());
    EXPECT_TRUE(at(s, "trace")->is_array());
}

TEST_F(HeadlessRun, SoundsAndTraceAreThoseSinceThePreviousDumpJavaCallsAreAll) {
    // The item's click comes before dump a, and one quiet frame lies between a and b, so b shows
    // what is carried over.
    RunResult r = run("tap-item testItem:\nstate a\nframes 1\nstate b\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Json a = r.state("a"), b = r.state("b");
    EXPECT_EQ(at(a, "sounds.music")->size(), 1u);
    EXPECT_EQ(at(a, "sounds.effects")->size(), 1u);
    EXPECT_EQ(at(b, "sounds.music")->size(), 0u);
    EXPECT_EQ(at(b, "sounds.effects")->size(), 0u);
    // The volume is a setting in force and not an event, so it appears in the second dump although
    // the music list is empty there.
    EXPECT_EQ(at(b, "sounds.musicVolume")->get<double>(), 0.5);
    EXPECT_GT(at(a, "trace")->size(), 0u);
    // The trace is turned into one text so that a single search covers all of its lines.
    EXPECT_EQ(at(b, "trace")->dump().find("TestLayer::testItem"), std::string::npos);
    // Java calls are cumulative: the exit dialog call is in both.
    const Json* call = at(b, "java.0");
    ASSERT_TRUE(call);
    EXPECT_EQ(at(*call, "class")->get<std::string>(), "com/tavrino/zimbarelle/zimbarelle");
    EXPECT_EQ(at(*call, "method")->get<std::string>(), "exitDialog");
    EXPECT_EQ(at(*call, "signature")->get<std::string>(), "()V");
    EXPECT_EQ(at(*call, "args")->dump(), "[]");
}

TEST_F(HeadlessRun, RunsRepeatExactlyAndReadStandardInput) {
    // Mixes a timed drag, a tap and a wait, so that a dependence on real time has a chance to
    // show.
    const char* script = "drag 10 10 700 900 1\ntap-item testItem:\nwait 1\nstate s\n";
    RunResult first = run(script);
    RunResult second = run(script, {}, /*viaStdin=*/true);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    // The comparison is byte for byte. The two runs differ in output folder and in how the script
    // arrives, so nothing of either, nor a clock time or process id, may get into the dump.
    EXPECT_EQ(readFile(first.dir / "s.json"), readFile(second.dir / "s.json"));
}

TEST_F(HeadlessRun, BenchReportsFrameTimesAndDrawCalls) {
    RunResult r = run("frames 12\n", {"--bench"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The labels and the frame count are fixed; the measured times vary with the machine and are
    // left unchecked.
    EXPECT_NE(r.out.find("bench: frames 12"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("bench: cpu ms"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("bench: draw calls median"), std::string::npos) << r.out;
}

} // namespace
