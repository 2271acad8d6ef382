#pragma once
// Choosing a random outfit that makes sense from one character's garments.

#include <functional>
#include <vector>

namespace surprise {

/// What a garment is in an outfit, told by the slots of its mask.
enum class Role { Unwearable, OnePiece, Top, Bottom, Shoes, Socks, Coat, Head, Back, Accessory };

/// The role of a garment with `mask`, by the slots the catalogues give each
/// kind of garment: both body slots (10 and 11) a one-piece, slot 10 a top,
/// slot 11 a bottom, slot 12 shoes, slot 14 alone socks, slot 9 a coat,
/// slot 0 head wear, slot 18 a back piece, any other slot an accessory; a
/// mask without a slot cannot be worn.
Role roleOf(int mask);

/// A random outfit from garments `0 .. masks.size()-1`, whose masks are
/// `masks` (-1 for an id the catalogue lacks). No two chosen masks share a
/// slot. The outfit holds a one-piece or a top and a bottom (whichever the
/// catalogue has), shoes, often one accessory, sometimes socks, a coat, head
/// wear or a back piece. `draw` gives non-negative random integers (the
/// engine's random source in the game). The ids come in dressing order:
/// bottom, top or one-piece, socks, shoes, coat, accessory, head wear, back.
std::vector<int> chooseOutfit(const std::vector<int>& masks, const std::function<int()>& draw);

/// True when `outfit` (ids into `masks`) has no two garments sharing a slot,
/// and holds a one-piece or a top and a bottom, and shoes, as far as the
/// catalogue `masks` offers them.
bool isCompleteLook(const std::vector<int>& masks, const std::vector<int>& outfit);

} // namespace surprise
