#pragma once
// Test support for the dress-up stage and the characters: the real asset
// package and game library in an off-screen GL context of 768 x 1024, a
// fixed-step clock, a recording speaker, a scripted random source and a
// fresh game state for every test.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/Renderer.h"

namespace ze {
class Node;
class Scene;
} // namespace ze

class Dress;
class DressSelectViewScene;

namespace zb::test {

/// The fixture. Each test gets a scratch writable directory that is also the
/// first search root (so a test may put its own files, e.g. a small garment
/// property list, in front of the package), an empty game state for the
/// character it names with `startCharacter`, and the trace of its run.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes `character` the current one with nothing worn, every icon in the
    /// strip, nothing painted, no paint hint done and every first-open slide
    /// already seen; loads its property list.
    void startCharacter(int character);
    /// Writes `text` to `name` under the scratch directory (folders made).
    void writeFile(const std::string& name, std::string_view text);
    /// Puts garment `id` of the current character on by the game state's
    /// rules for loading (a record in every slot of its "mask"), with its
    /// picture; returns the record.
    Dress* wear(int id);
    /// A running scene holding `node` (retained by the scene), for actions
    /// and schedules to run.
    ze::Scene* runWith(ze::Node* node);
    /// The dress-up stage of the current character, running, its first
    /// frame drawn (owned by the director).
    DressSelectViewScene* enterStage();
    /// Runs `n` frames of 1/60 s on the fixed clock.
    void frames(int n);
    /// Runs frames for `seconds` (rounded to whole frames).
    void advance(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    /// Replaces the random source with `values` in order; a draw past the end
    /// fails the test (and returns 1, 2, 3, ...).
    void scriptRandom(std::vector<int> values);
    /// Draws left in the scripted source.
    std::size_t randomLeft() const { return randomValues_->size(); }

    /// Number of trace lines containing `part`.
    std::size_t traced(std::string_view part) const;
    /// Effects started since the test began (or `clearSounds`), in order.
    std::vector<std::string> effects() const;
    void clearSounds() { soundMark_ = audio_->events().size(); }

    std::string scratch_;
    std::vector<std::string> trace_;

private:
    std::unique_ptr<ze::EglHeadlessContext> context_;
    std::unique_ptr<ze::Renderer> renderer_;
    std::unique_ptr<ze::ManualClock> clock_;
    ze::RecordingAudioBackend* audio_ = nullptr;
    std::size_t soundMark_ = 0;
    std::shared_ptr<std::deque<int>> randomValues_ = std::make_shared<std::deque<int>>();
};

} // namespace zb::test
