#pragma once
// The character selection's cards, showing each character as dressed now.

namespace ze {
class Menu;
class RenderTexture;
} // namespace ze

/// Draws each character, wearing what it wears now (painted garments
/// included), into its card of the selection's `menu`: the card items named
/// "Botton1Click:" .. "Botton4Click:" get pictures of their own (the plain
/// card "gfx/CharacterSelect/card_<n>_plain.png", or "_plain_down.png" for
/// the pressed one, with the character over it). The items keep their names,
/// places and timelines. A card is drawn again only when what its character
/// wears or its painted pictures changed since the last drawing (the
/// drawings are kept for the process: building a character is slow). A card
/// whose plain picture cannot be read, or a frame without a renderer, keeps
/// the picture it had.
void dressSelectionCards(ze::Menu* menu);

/// The drawing shown on card `n` (1..4), or null before one. Not owned by
/// the caller.
ze::RenderTexture* dressedCardPicture(int n);
