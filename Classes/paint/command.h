#pragma once
// The painting screen's undo and redo history with its canvas snapshots.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/debug/Json.h"
#include "paint/drawCommand.h"

namespace ze {
class RenderTexture;
}

/// The undo and redo history of the painting screen.
///
/// Undo does not subtract paint: it rebuilds the canvas from a base (the
/// newest snapshot, or the garment's saved painting) and replays the
/// recorded strokes after it. Every tenth record the canvas is copied into
/// a snapshot (at most two exist, A older than B) and the records that
/// snapshot A already holds are dropped, which bounds both the replay and
/// how far back undo reaches.
///
/// Invariants: B exists only while A does; a snapshot's record is in the
/// history (B's after A's); while both exist the history's first record is
/// A's; a snapshot's picture is the canvas right after its record's stroke.
/// Debug builds check the first three after every change and stop on a
/// broken history; release builds trust them.
///
/// A process-wide singleton; it keeps no pointer to the screen and asks for
/// the current one (`PaintDressView::sharedPaintDressView()`) each time.
class command {
public:
    /// The history, created empty on first use; never destroyed.
    static command* sharedCommand();

    /// Records the screen's stroke in progress (its stroke points, mode and
    /// selected swatch, now as time), shows its finish button, then takes a
    /// snapshot when the count says so.
    void addNewLine();
    /// The snapshot rule, after `record` was appended.
    void savePictures(const drawCommand& record);
    /// Undoes the last record by rebuilding the canvas without it. Nothing
    /// when the history is empty, or holds only the record inside snapshot A.
    void undo();
    /// Draws the last undone record again on top of the canvas.
    void redo();
    /// Forgets every undone record (a new stroke landed in an area).
    void redoClear();
    /// Rebuilds the canvas: newest base plus the records after it.
    void resumeRenderTexture();
    /// Forgets the history, the undone records and both snapshots.
    void clear();

    const std::vector<drawCommand>& history() const { return history_; }
    const std::vector<drawCommand>& redoList() const { return redo_; }
    bool hasSnapshotA() const { return snapshotA_ != nullptr; }
    bool hasSnapshotB() const { return snapshotB_ != nullptr; }
    const drawCommand& recordA() const { return recordA_; }
    const drawCommand& recordB() const { return recordB_; }

    /// True when the invariants above hold (the pictures aside).
    bool consistent() const;
    /// Stops a debug build with a trace line when an invariant is broken.
    void check() const;

    /// The state dump's "screens.command": history and redo (time, mode,
    /// colour and point count of each record, oldest first) and the record
    /// time of each snapshot, or null.
    ze::debug::Json describeState() const;

private:
    command() = default;
    /// Position of the first history record with `record`'s serial, or -1.
    int find(const drawCommand& record) const;
    /// Drops leading records until the history starts with record A.
    void trim();

    std::vector<drawCommand> redo_;
    std::vector<drawCommand> history_;
    ze::RefPtr<ze::RenderTexture> snapshotA_;
    drawCommand recordA_;
    ze::RefPtr<ze::RenderTexture> snapshotB_;
    drawCommand recordB_;
    std::uint64_t nextSerial_ = 1;
};
