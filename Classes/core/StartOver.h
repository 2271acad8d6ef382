#pragma once
// Starting over for one character: nothing worn, nothing painted.

/// Takes everything off character `c` (0..3), puts every garment back in
/// its strip and forgets its painted garments (their pictures are removed
/// unless a kept look still shows them), then saves the game state. The
/// character's saved looks go too only with `alsoLooks`. What the strip
/// showed the first time and the paint hint stay seen.
void startOver(int c, bool alsoLooks);
