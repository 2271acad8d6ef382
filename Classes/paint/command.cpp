/*
 * Keeps painted strokes as a list of records and rebuilds the canvas from them on undo. To keep
 * replays short it holds up to two canvas pictures, A the older and B the newer, each tied to a
 * record by its serial; undo restores the newest picture and replays the records after it.
 * addNewLine and redo append a record, then savePictures may take a picture and trim the records
 * older than A. The single object outlives the screen, so the history stays until clear.
 */
#include "paint/command.h"

#include <cassert>
#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "paint/AreaMap.h"
#include "paint/PaintDressView.h"

namespace {

// Snapshots are taken whenever the history's length is a multiple of this.
constexpr std::size_t kSnapshotEvery = 10;

std::int32_t recordedMilliseconds() {
    // Kept in 32 bits as recorded: the product wraps.
    auto ms = static_cast<std::uint64_t>(ze::clock::now().milliseconds());
    // Keeps the low 32 bits: 4294967301 becomes 5, and 2147483648 comes out negative. Records are
    // therefore matched by serial, not by time.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

PaintDressView* screen() {
    // Asking isRun first avoids the error trace that sharedPaintDressView writes when there is no
    // screen.
    return PaintDressView::isRun() ? PaintDressView::sharedPaintDressView() : nullptr;
}

// Draws `sprite` once into the begun target at the target's centre.
void drawCentred(ze::Sprite* sprite) {
    sprite->setPosition(AreaMap::kCentre);
    sprite->visit(*ze::Renderer::current(), ze::AffineTransform::identity());
}

// A 641 x 641 snapshot holding the picture of `source`: copied inside GL,
// or drawn when it cannot be (its sprite's position is put back afterwards).
void copyInto(ze::RenderTexture* target, ze::RenderTexture* source) {
    if (target->copyFrom(*source))
        return;
    ze::Sprite* sprite = source->getSprite();
    ze::Vec2 old = sprite->getPosition();
    target->beginWithClear(0, 0, 0, 0);
    drawCentred(sprite);
    target->end();
    sprite->setPosition(old);
}

ze::debug::Json describeRecords(const std::vector<drawCommand>& records) {
    using ze::debug::Json;
    Json list = Json::array();
    for (const drawCommand& r : records) {
        Json o = Json::object();
        o["time"] = r.time;
        o["mode"] = r.mode;
        o["colour"] = r.colour;
        o["points"] = static_cast<int>(r.points.size());
        list.push_back(std::move(o));
    }
    return list;
}

} // namespace

command* command::sharedCommand() {
    static command* instance = new command(); // lives for the process
    return instance;
}

void command::addNewLine() {
    ze::log("command::addNewLine");
    PaintDressView* view = screen();
    if (!view)
        return;
    drawCommand record;
    // The stroke must already be on the canvas, because savePictures may copy the canvas as this
    // record's picture. redo_ is left alone here; emptying it is redoClear's separate job.
    record.points = view->getStrokePoints();
    record.mode = view->getMode();
    record.colour = view->getSelectedSwatch();
    record.time = recordedMilliseconds();
    record.serial = nextSerial_++;
    view->displayFinishBtn();
    history_.push_back(record);
    // Runs after the push because it counts history_, and gets the local copy because trim may
    // erase elements that a reference into history_ would point at.
    savePictures(record);
    check();
}

void command::savePictures(const drawCommand& record) {
    std::size_t n = history_.size();
    ze::log("undo array size is: %d", static_cast<int>(n));
    // With strokes only, A is taken at 10 records and B at 20; trim then drops the 9 records
    // before A and leaves 11. Nine strokes later the length is 20 again, B moves to A, and 10
    // records remain.
    if (n % kSnapshotEvery != 0)
        return;
    PaintDressView* view = screen();
    if (!view || !view->getCanvas())
        return;
    ze::RenderTexture* canvas = view->getCanvas();
    if (!snapshotA_) {
        // A failed create leaves the pointer null, so the next multiple of ten tries again.
        snapshotA_ = ze::RenderTexture::create(AreaMap::kWidth, AreaMap::kHeight);
        if (snapshotA_)
            copyInto(snapshotA_.get(), canvas);
        recordA_ = record;
        // Nothing is trimmed while A is the only picture, so undo can still go back past it by
        // replaying the older records.
        return;
    }
    if (!snapshotB_) {
        snapshotB_ = ze::RenderTexture::create(AreaMap::kWidth, AreaMap::kHeight);
        if (snapshotB_)
            copyInto(snapshotB_.get(), canvas);
        recordB_ = record;
    } else {
        // B becomes A, the canvas becomes B.
        copyInto(snapshotA_.get(), snapshotB_.get());
        // The record moves together with its picture, and before recordB_ is overwritten below; a
        // mismatch would make replay start at the wrong stroke.
        recordA_ = recordB_;
        copyInto(snapshotB_.get(), canvas);
        recordB_ = record;
    }
    trim();
    ze::log("undo array size is: %d", static_cast<int>(history_.size()));
}

void command::trim() {
    // Snapshot A's record is in the history by construction; the guard only
    // keeps a broken history from being emptied.
    if (find(recordA_) < 0)
        return;
    // Strokes before A's record are already part of A's picture. The record itself stays in front
    // to mark where replay begins.
    while (!history_.empty() && history_.front().serial != recordA_.serial)
        history_.erase(history_.begin());
}

int command::find(const drawCommand& record) const {
    for (std::size_t i = 0; i < history_.size(); ++i)
        if (history_[i].serial == record.serial)
            return static_cast<int>(i);
    return -1;
}

void command::undo() {
    ze::log("command::undo");
    // When A's record is the only one left, the strokes before it exist just inside A's picture,
    // so there is no earlier state to rebuild.
    if (history_.empty() || (snapshotA_ && history_.size() == 1))
        return;
    drawCommand last = history_.back();
    // A picture tied to the undone record contains that stroke, so it must go before
    // resumeRenderTexture picks the newest picture.
    if (recordA_.serial == last.serial && snapshotA_)
        snapshotA_ = nullptr;
    if (recordB_.serial == last.serial && snapshotB_)
        snapshotB_ = nullptr;
    history_.pop_back();
    redo_.push_back(last);
    ze::log("redo array size is: %d", static_cast<int>(redo_.size()));
    resumeRenderTexture();
    check();
}

void command::redo() {
    ze::log("command::redo");
    if (redo_.empty())
        return;
    drawCommand r = redo_.back();
    ze::log("redo array size is: %d", static_cast<int>(redo_.size()));
    redo_.pop_back();
    ze::log("redo array size is: %d", static_cast<int>(redo_.size()));
    history_.push_back(r);
    if (PaintDressView* view = screen(); view && view->getCanvas()) {
        view->getCanvas()->begin();
        view->reDrawPointAtLocation(r.colour, r.mode, r.points);
        view->getCanvas()->end();
    }
    // Comes after the drawing, so that a picture taken now includes the returned stroke.
    savePictures(r);
    check();
}

void command::redoClear() {
    redo_.clear();
}

void command::resumeRenderTexture() {
    PaintDressView* view = screen();
    if (!view || !view->getCanvas())
        return;
    ze::RenderTexture* canvas = view->getCanvas();
    // The latest snapshot is copied in inside GL where it can be, drawn
    // into the cleared canvas otherwise.
    ze::RenderTexture* snapshot = snapshotB_ ? snapshotB_.get() : snapshotA_.get();
    // After a successful copy the canvas is opened without clearing, which would wipe the copy.
    // Otherwise it is cleared and the picture drawn into it below.
    bool copied = snapshot && canvas->copyFrom(*snapshot);
    if (copied)
        canvas->begin();
    else
        canvas->beginWithClear(0, 0, 0, 0);
    std::size_t from = 0; // first record to replay
    if (snapshotB_) {
        if (!copied)
            drawCentred(snapshotB_->getSprite());
        int i = find(recordB_);
        // The canvas holds B's picture by now, and undoing its record would discard B anyway. The
        // replay loop then has nothing to add.
        if (i >= 0 && static_cast<std::size_t>(i) + 1 == history_.size())
            snapshotB_ = nullptr;
        from = static_cast<std::size_t>(i + 1);
    } else if (snapshotA_) {
        if (!copied)
            drawCentred(snapshotA_->getSprite());
        int i = find(recordA_);
        // A lone record keeps A, since the trimmed strokes cannot be replayed without it.
        if (i >= 0 && static_cast<std::size_t>(i) + 1 == history_.size() && history_.size() > 1)
            snapshotA_ = nullptr;
        from = static_cast<std::size_t>(i + 1);
    } else if (!view->isCleared()) {
        // Without a picture nothing has been trimmed, so the replay starts from the garment's
        // saved painting, unless that was cleared.
        view->drawPaintedPicture();
    }
    for (std::size_t k = from; k < history_.size(); ++k) {
        const drawCommand& r = history_[k];
        // Leaves the screen's colour and mode at the replayed stroke's values; its resetStatus
        // puts them back.
        view->reDrawPointAtLocation(r.colour, r.mode, r.points);
    }
    canvas->end();
}

void command::clear() {
    history_.clear();
    redo_.clear();
    // recordA_ and recordB_ may keep old values, as they count only while their picture exists.
    // nextSerial_ is not reset, so old serials do not come back.
    snapshotA_ = nullptr;
    snapshotB_ = nullptr;
    check();
}

bool command::consistent() const {
    if (snapshotB_ && !snapshotA_)
        return false;
    int a = snapshotA_ ? find(recordA_) : 0;
    int b = snapshotB_ ? find(recordB_) : a + 1;
    if (a < 0 || b <= a)
        return false;
    return !(snapshotA_ && snapshotB_) || a == 0;
}

void command::check() const {
#ifndef NDEBUG
    if (consistent())
        return;
    ze::log("command: the history is broken (%d records, snapshot A %s, snapshot B %s)",
            static_cast<int>(history_.size()), snapshotA_ ? "on" : "off",
            snapshotB_ ? "on" : "off");
    assert(false && "command: the history is broken");
#endif
}

ze::debug::Json command::describeState() const {
    using ze::debug::Json;
    Json s = Json::object();
    s["history"] = describeRecords(history_);
    s["redo"] = describeRecords(redo_);
    s["historyCount"] = static_cast<int>(history_.size());
    s["redoCount"] = static_cast<int>(redo_.size());
    // A null entry means the picture is not held; the record's time alone could be left over from
    // a dropped one.
    s["snapshotA"] = snapshotA_ ? Json(recordA_.time) : Json();
    s["snapshotB"] = snapshotB_ ? Json(recordB_.time) : Json();
    return s;
}
