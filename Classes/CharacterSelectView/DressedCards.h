#pragma once
// The character selection's cards, showing each character as dressed now.

namespace ze {
class Menu;
}

/// Draws each character, wearing what it wears now (painted garments
/// included), into its card of the selection's `menu`: the card items named
/// "Botton1Click:" .. "Botton4Click:" get pictures of their own (the plain
/// card "gfx/CharacterSelect/card_<n>_plain.png", or "_plain_down.png" for
/// the pressed one, with the character over it), drawn once. The items keep
/// their names, places and timelines. A card whose plain picture cannot be
/// read, or a frame without a renderer, keeps the picture it had.
void dressSelectionCards(ze::Menu* menu);
