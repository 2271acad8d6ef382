#include "hosts/headless/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/dialogs/ParentalGate.h"
#include "hosts/common/JavaSide.h"
#include "hosts/headless/Expectation.h"
#include "hosts/headless/HeadlessHost.h"

namespace zb::headless {

namespace {
// The touch id of composed gestures (tap, hold, drag), and of the second
// finger of pinch and turn.
constexpr int kGestureTouch = 0;
constexpr int kSecondFinger = 1;
constexpr float kPi = 3.14159265358979f;
} // namespace

ScriptRunner::ScriptRunner(HeadlessHost& host, std::string outDir, std::ostream& err)
    : host_(host), outDir_(std::move(outDir)), err_(err) {}

bool ScriptRunner::fail(const Command& command, const std::string& message) {
    ++failures_;
    err_ << "line " << command.line << ": " << command.source << "\n  " << message << "\n";
    return false;
}

void ScriptRunner::tap(float x, float y) {
    host_.touch(HeadlessHost::TouchPhase::Down, kGestureTouch, {x, y});
    host_.advance(1);
    host_.touch(HeadlessHost::TouchPhase::Up, kGestureTouch, {x, y});
    host_.advance(1);
}

bool ScriptRunner::tapItem(const Command& c, const std::string& name) {
    auto centre = host_.menuItemCentre(name);
    if (!centre)
        return fail(c, "no visible menu item named '" + name + "'");
    tap(centre->x, centre->y);
    return true;
}

// The answers go through the gate's keypad as taps, as a grown-up's would.
bool ScriptRunner::gate(const Command& c) {
    if (c.word == "on" || c.word == "off") {
        host_.javaSide().setGateEnabled(c.word == "on");
        return true;
    }
    ze::ParentalGate* open = ze::ParentalGate::current();
    if (!open)
        return fail(c, "no grown-ups' question is open");
    if (c.word == "cancel")
        return tapItem(c, "gateCancel");
    int answer = open->question().answer + (c.word == "wrong" ? 1 : 0);
    for (char digit : std::to_string(answer))
        if (!tapItem(c, std::string("gateDigit") + digit))
            return false;
    return tapItem(c, "gateOK");
}

// Two fingers about a centre, on the line at an angle (degrees,
// counter-clockwise from the x axis) from the first finger to the second. A
// phone reports the fingers landing as two events and, once both are down, a
// move of both; fingers at rest still report moves. So: each finger goes down
// in its own event and a move at the start points follows in that frame;
// then one move of both a frame: the start points again (at rest), S seconds
// of motion, the end points again (at rest); then they lift one event each.
// The resting moves let a screen that skips the first two-finger move and
// samples angles from a touch's previous point still see the whole motion.
void ScriptRunner::twoFingers(const Command& c) {
    bool pinch = c.kind == Command::Kind::Pinch;
    auto at = [&](float t) {
        float distance = pinch ? c.from + (c.to - c.from) * t : c.distance;
        float degrees = pinch ? 0.0f : c.from + (c.to - c.from) * t;
        float half = distance / 2;
        float dx = std::cos(degrees * kPi / 180) * half;
        float dy = std::sin(degrees * kPi / 180) * half;
        return std::vector<ze::Vec2>{{c.x - dx, c.y - dy}, {c.x + dx, c.y + dy}};
    };
    const std::vector<int> ids = {kGestureTouch, kSecondFinger};
    using P = HeadlessHost::TouchPhase;
    std::vector<ze::Vec2> points = at(0);
    host_.touch(P::Down, ids[0], points[0]);
    host_.touch(P::Down, ids[1], points[1]);
    host_.moveTouches(ids, points);
    host_.advance(1);
    for (int i = 0; i <= c.count; ++i) {
        points = at(static_cast<float>(i) / static_cast<float>(c.count));
        host_.moveTouches(ids, points);
        host_.advance(1);
    }
    host_.moveTouches(ids, points);
    host_.advance(1);
    host_.touch(P::Up, ids[1], points[1]);
    host_.touch(P::Up, ids[0], points[0]);
    host_.advance(1);
}

void ScriptRunner::run(const Script& script) {
    for (const Command& command : script.commands) {
        execute(command);
        if (host_.hasEnded() && !reportedEnd_) {
            reportedEnd_ = true;
            err_ << "line " << command.line << ": the game ended; later frames do nothing\n";
        }
    }
}

bool ScriptRunner::execute(const Command& c) {
    using K = Command::Kind;
    using P = HeadlessHost::TouchPhase;
    switch (c.kind) {
    case K::Wait:
    case K::Frames:
        host_.advance(c.count);
        return true;
    case K::Down:
        host_.touch(P::Down, c.id, {c.x, c.y});
        return true;
    case K::Move:
        host_.touch(P::Move, c.id, {c.x, c.y});
        return true;
    case K::Moves: {
        std::vector<int> ids;
        std::vector<ze::Vec2> points;
        for (const TouchPoint& t : c.touches) {
            ids.push_back(t.id);
            points.push_back({t.x, t.y});
        }
        host_.moveTouches(ids, points);
        return true;
    }
    case K::Up:
        host_.touch(P::Up, c.id, {c.x, c.y});
        return true;
    case K::Cancel:
        host_.touch(P::Cancel, c.id, {c.x, c.y});
        return true;
    case K::Tap:
        tap(c.x, c.y);
        return true;
    case K::Hold:
        host_.touch(P::Down, kGestureTouch, {c.x, c.y});
        host_.advance(c.count);
        host_.touch(P::Up, kGestureTouch, {c.x, c.y});
        host_.advance(1);
        return true;
    case K::Drag: {
        host_.touch(P::Down, kGestureTouch, {c.x, c.y});
        for (int i = 1; i <= c.count; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(c.count);
            host_.touch(P::Move, kGestureTouch, {c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t});
            host_.advance(1);
        }
        host_.touch(P::Up, kGestureTouch, {c.x2, c.y2});
        host_.advance(1);
        return true;
    }
    case K::Pinch:
    case K::Turn:
        twoFingers(c);
        return true;
    case K::TapItem:
        return tapItem(c, c.word);
    case K::Back:
        host_.backKey();
        return true;
    case K::Background:
        host_.background();
        return true;
    case K::Foreground:
        host_.foreground();
        return true;
    case K::SurfaceLost: {
        std::string error;
        return host_.surfaceLost(error) || fail(c, error);
    }
    case K::Java:
        host_.javaCallback(c.word, c.value);
        return true;
    case K::JavaAnswer:
        host_.javaSide().setAnswer(c.word, c.value);
        return true;
    case K::JavaMissing:
        host_.javaSide().setMissing(c.word);
        return true;
    case K::Gate:
        return gate(c);
    case K::Camera:
        host_.javaSide().setCamera(c.width, c.height, c.front, c.count);
        return true;
    case K::Shot: {
        std::string error;
        std::filesystem::path path = std::filesystem::path(outDir_) / (c.word + ".png");
        return host_.writeShot(path.string(), error) || fail(c, error);
    }
    case K::State: {
        std::filesystem::path path = std::filesystem::path(outDir_) / (c.word + ".json");
        std::ofstream file(path, std::ios::binary);
        file << ze::debug::dump(host_.dump(), 2) << "\n";
        file.close();
        host_.markDumped();
        if (!file)
            return fail(c, "cannot write '" + path.string() + "'");
        return true;
    }
    case K::Expect: {
        ExpectResult r = evaluateExpectation(host_.dump(), c.word, c.op, c.value, c.quoted);
        if (r.passed)
            return true;
        std::string message = "expectation failed: " + c.word + " is " + r.actual;
        if (!r.reason.empty())
            message += " (" + r.reason + ")";
        return fail(c, message);
    }
    }
    return fail(c, "unknown command");
}

} // namespace zb::headless
