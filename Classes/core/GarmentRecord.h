#pragma once
// What the game state keeps of a worn garment: its id and the sprite that
// shows it.

#include "core/WornTable.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

/// The part of a garment record that the game state's worn table holds.
///
/// The dress-up stage's `Dress` is the one kind of record there is (this
/// class cannot be made on its own); the stage gives the game state the way
/// to make one at load through `provideMaker`. Never put into the scene graph
/// itself; only its sprite is.
class GarmentRecord : public ze::Node {
public:
    /// Makes the record of garment `id` of character `character` (0..3) with
    /// its picture, owned by the caller; null when no picture of it loads.
    using Maker = OwnedDress (*)(int character, int id);

    /// `maker` makes the records the game state rebuilds at load.
    static void provideMaker(Maker maker);
    /// A record made by the provided maker, owned by the caller; null (with
    /// a trace line) when none was provided, or when the maker gives none.
    static OwnedDress makeWorn(int character, int id);

    /// Records the garment id. Takes no parent despite its name.
    bool initWithIdAndParent(int id);
    /// The garment id.
    int getId() const { return id_; }
    /// The picture sprite, or null.
    ze::Sprite* getDress() const { return dress_.get(); }
    /// Releases the picture held so far and holds `sprite`.
    void setDress(ze::Sprite* sprite);

    ~GarmentRecord() override;

protected:
    GarmentRecord() = default;

private:
    int id_ = -1;
    ze::RefPtr<ze::Sprite> dress_;
};
