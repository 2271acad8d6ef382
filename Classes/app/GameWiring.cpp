// The one place that knows every screen: it offers each full screen under
// its name and gives the game state the dress-up stage's garment records
// and its way to draw a dressed character.
// Nothing includes this folder; the wiring is done when the library loads,
// before any entry point or test can ask for a screen.

#include "CharacterSelectView/CharacterSelectView.h"
#include "MainMenu/MainMenu.h"
#include "core/DressedFigure.h"
#include "core/GarmentRecord.h"
#include "core/ScreenDirectory.h"
#include "dressup/Dress.h"
#include "dressup/DressSelectViewScene.h"
#include "dressup/FigurePainter.h"
#include "paint/PaintDressView.h"

namespace {

bool wireGame() {
    ScreenDirectory::offer(screens::kMainMenu, [] { return MainMenu::scene(); });
    ScreenDirectory::offer(screens::kCharacterSelectView,
                           [] { return CharacterSelectView::scene(); });
    ScreenDirectory::offer(screens::kDressSelectViewScene,
                           []() -> ze::Scene* { return DressSelectViewScene::create(); });
    ScreenDirectory::offer(screens::kPaintDressView, [] { return PaintDressView::scene(); });
    GarmentRecord::provideMaker(&Dress::createWorn);
    dressedfigure::provide(&paintDressedFigure);
    return true;
}

// The directory and the maker live in function statics, so they exist
// whatever order the library's initialisers run in.
[[maybe_unused]] const bool wired = wireGame();

} // namespace
