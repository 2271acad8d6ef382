// The engine's dialogs over a running scene: while one is open every touch
// and the back key reach only it; it closes once with the choice made; the
// grown-ups' question passes only its right answer.

#include <cctype>
#include <functional>
#include <optional>

#include "engine/dialogs/ConfirmDialog.h"
#include "engine/dialogs/ParentalGate.h"
#include "engine/runtime/BackKeyDispatcher.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

/// The game behind the dialog: a red window with a menu item in its
/// bottom-left corner, a layer that claims any other touch, and a back-key
/// listener.
class Game : public LayerColor {
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

public:
    static Game* create() { return makeAutoreleased<Game>(); }
    bool init() override {
        if (!LayerColor::init(kRed, 768, 1024))
            return false;
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        MenuItem* item = MenuItem::create([this](Node*) { ++itemTaps; });
        item->setContentSize({100, 100});
        item->setPosition(60, 60);
        addChild(Menu::createWithItems({item}));
        return true;
    }
    bool onTouchBegan(Touch*, Event*) override {
        ++touches;
        // Claims the touch, so whatever lies behind this layer doesn't get it. Only the begin is
        // counted, so one whole tap adds one.
        return true;
    }
    void onBackKey() override { ++backKeys; }

    int itemTaps = 0;
    int touches = 0;
    int backKeys = 0;
};

class ModalDialogTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Half-size pixels over the full design area.
        setFrame(384, 512, 768, 1024);
        scene_ = Scene::create();
        game_ = Game::create();
        scene_->addChild(game_);
        Director::instance().runWithScene(scene_);
        // One step of the loop makes the scene the running one before a test opens a dialog over
        // it.
        Director::instance().mainLoop(1.0 / 60);
    }

    /// A tap at design point (x, y).
    void tap(float x, float y) {
        int id = 1;
        // Touches arrive in frame pixels with y counted from the top, while design points count y
        // from the bottom. tap(60, 60) therefore sends vx = 30 and vy = (1024 - 60) / 2 = 482.
        float vx = x / 2, vy = (1024 - y) / 2;
        TouchDispatcher& d = Director::instance().getTouchDispatcher();
        d.handleTouchesBegin(1, &id, &vx, &vy);
        d.handleTouchesEnd(1, &id, &vx, &vy);
    }
    /// Taps the middle of the menu item named `name` under the scene.
    bool tapItem(const std::string& name) {
        // Held in a std::function so that the lambda can call itself. The search goes depth first,
        // tests a node before its children and stops at the first match.
        std::function<Node*(Node*)> find = [&](Node* node) -> Node* {
            if (node->getName() == name)
                return node;
            for (Node* child : node->getChildren())
                if (Node* found = find(child))
                    return found;
            return nullptr;
        };
        // The search covers the whole scene, so a button is found only while its dialog is
        // attached. A true result says that the item was found and tapped, not that it reacted.
        Node* item = find(scene_);
        if (!item)
            return false;
        Size size = item->getContentSize();
        Vec2 centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
        tap(centre.x, centre.y);
        return true;
    }
    void backKey() { Director::instance().getBackKeyDispatcher().dispatchBackKey(); }
    /// The scene drawn, at design point (x, y) (half-size pixels).
    Color4B drawnAt(float x, float y) {
        // Each call draws a fresh frame. Unlike in tap(), y is not flipped, because rows of the
        // drawn image count from the bottom: point (120, 400) is pixel (60, 200).
        return at(drawFrame(scene_), static_cast<int>(x / 2), static_cast<int>(y / 2));
    }

    // Both objects are autoreleased and the fixture holds no reference of its own, so a test that
    // replaces the scene must not use them afterwards.
    Scene* scene_ = nullptr;
    Game* game_ = nullptr;
};

TEST_F(ModalDialogTest, WhileOpenTouchesAndTheBackKeyReachOnlyTheDialog) {
    // A list rather than a single value, so that a callback run twice for one dialog would show.
    std::vector<int> choices;
    // Each button is a label and a node name. tapItem() looks for the name, and the callback gets
    // the position in the list: 0 for Stay, 1 for Leave.
    ConfirmDialog* dialog = ConfirmDialog::show("Do you want to leave the game?",
                                                {{"Stay", "exitCancel"}, {"Leave", "exitLeave"}},
                                                [&](int choice) { choices.push_back(choice); });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ModalOverlay::current(), dialog);
    // Drawn over the game: the window dimmed, the panel light.
    EXPECT_TRUE(colorNear(drawnAt(20, 20), {105, 0, 0, 255}, 6));
    EXPECT_TRUE(colorNear(drawnAt(120, 400), {255, 250, 240, 255}, 6));

    tap(60, 60);   // the game's menu item, outside the panel
    tap(384, 900); // the game's layer
    tap(384, 512); // the panel between its buttons and text
    // Comes after the taps because it closes the dialog; taps sent later would reach the game.
    backKey();
    EXPECT_EQ(game_->itemTaps, 0);
    EXPECT_EQ(game_->touches, 0);
    EXPECT_EQ(game_->backKeys, 0);
    // Exactly one entry also proves that none of the three taps closed the dialog or chose a
    // button.
    EXPECT_EQ(choices, std::vector<int>{ModalOverlay::kDismissed}) << "the back key dismisses";
    EXPECT_EQ(ModalOverlay::current(), nullptr);

    // Closed, the game has its touches and its key again.
    tap(60, 60);
    backKey();
    EXPECT_EQ(game_->itemTaps, 1);
    EXPECT_EQ(game_->backKeys, 1);

    // The buttons give their index, once.
    ASSERT_NE(ConfirmDialog::show("Leave?", {{"Stay", "exitCancel"}, {"Leave", "exitLeave"}},
                                  [&](int choice) { choices.push_back(choice); }),
              nullptr);
    ASSERT_TRUE(tapItem("exitLeave"));
    EXPECT_FALSE(tapItem("exitLeave")) << "the dialog left the scene";
    EXPECT_EQ(choices, (std::vector<int>{ModalOverlay::kDismissed, 1}));
    // Full red again: the dimming has gone along with the panel.
    EXPECT_TRUE(colorNear(drawnAt(20, 20), kRed));
}

TEST_F(ModalDialogTest, OneDialogAtATimeAndASceneGoingAwayDismissesIt) {
    int first = 0, second = 0;
    std::optional<int> choice;
    ASSERT_NE(ConfirmDialog::show("One", {{"OK", "ok"}}, [&](int c) { ++first, choice = c; }),
              nullptr);
    // Confirm dialogs and gates share one slot. A refused request returns null and its callback is
    // never run, so `second` stays 0 even after the first dialog closes.
    EXPECT_EQ(ParentalGate::ask("openFaceBook", 1, [&](bool) { ++second; }), nullptr);
    EXPECT_EQ(ConfirmDialog::show("Two", {{"OK", "ok"}}, [&](int) { ++second; }), nullptr);
    Director::instance().replaceScene(Scene::create());
    Director::instance().mainLoop(1.0 / 60);
    // Drains the pool so that autoreleased references no longer keep the old scene and its dialog
    // alive when the checks run.
    AutoreleasePool::current().drain();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(choice, ModalOverlay::kDismissed);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(ModalOverlay::current(), nullptr);
    // A capture left behind would keep the back key from the new scene.
    EXPECT_EQ(Director::instance().getBackKeyDispatcher().getCapture(), nullptr);
}

TEST_F(ModalDialogTest, ANoticeWithoutButtonsIgnoresTheBackKey) {
    int closed = 0;
    ConfirmDialog* notice = ConfirmDialog::show("Waiting", {}, [&](int) { ++closed; });
    ASSERT_NE(notice, nullptr);
    backKey();
    tap(384, 512);
    EXPECT_EQ(closed, 0);
    // The counters only grow, so a zero sum means that both are zero: the notice ignores the input
    // but still keeps it from the game.
    EXPECT_EQ(game_->backKeys + game_->touches, 0);
    notice->dismiss();
    EXPECT_EQ(closed, 1);
}

TEST_F(ModalDialogTest, TheGatePassesOnlyItsRightAnswer) {
    // The same seed gives the same question, so the answer is known before any gate opens. The
    // gates below are asked with 5 too, and their words are compared with these.
    const ParentalGate::Question question = ParentalGate::makeQuestion(5);
    std::string right = std::to_string(question.answer);
    // Answers run from 14 to 28, so this is at most 29 and still two digits. Each half of the
    // split below is then one key: 23 would become gateDigit2 and gateDigit3.
    std::string wrong = std::to_string(question.answer + 1);
    const struct {
        const char* what;
        std::vector<std::string> taps;
        std::optional<bool> outcome; // none: still open
    } cases[] = {
        {"the right answer",
         {"gateDigit" + right.substr(0, 1), "gateDigit" + right.substr(1), "gateOK"},
         true},
        {"a wrong answer",
         {"gateDigit" + wrong.substr(0, 1), "gateDigit" + wrong.substr(1), "gateOK"},
         false},
        {"OK with nothing typed", {"gateOK"}, false},
        {"a third digit is not taken",
         {"gateDigit" + right.substr(0, 1), "gateDigit" + right.substr(1), "gateDigit1", "gateOK"},
         true},
        {"cancel after typing", {"gateDigit" + right.substr(0, 1), "gateCancel"}, false},
        {"typing alone",
         {"gateDigit" + right.substr(0, 1), "gateDigit" + right.substr(1)},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int heard = 0;
        std::optional<bool> outcome;
        ParentalGate* gate = ParentalGate::ask("sharedFB", 5, [&](bool passed) {
            ++heard;
            outcome = passed;
        });
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->question().words, question.words);
        for (const std::string& name : c.taps)
            ASSERT_TRUE(tapItem(name)) << name;
        EXPECT_EQ(outcome, c.outcome);
        // Tests whether an outcome exists, not its value: a wrong answer holds false and still
        // expects one call.
        EXPECT_EQ(heard, c.outcome ? 1 : 0);
        // The gate is still open here, so its pointer can be read. It must be closed before the
        // round ends, because its callback refers to this round's locals and an open gate would
        // make the next ask() return null.
        if (!c.outcome) {
            EXPECT_EQ(gate->typed(), right);
            backKey();
            EXPECT_EQ(outcome, false);
        }
        EXPECT_EQ(ModalOverlay::current(), nullptr);
        // The counters are not reset between rounds, so this covers every round so far.
        EXPECT_EQ(game_->touches + game_->itemTaps + game_->backKeys, 0);
    }
}

TEST_F(ModalDialogTest, QuestionsAreSumsInWordsAnsweredInDigits) {
    for (unsigned seed = 0; seed < 50; ++seed) {
        ParentalGate::Question q = ParentalGate::makeQuestion(seed);
        EXPECT_GE(q.answer, 14);
        EXPECT_LE(q.answer, 28);
        // The cast is needed because std::isdigit is undefined for negative values, which a plain
        // char may hold.
        for (char c : q.words)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c))) << q.words;
        EXPECT_NE(q.words.find(" plus "), std::string::npos);
    }
    ParentalGate::Question q{"", 23};
    // Blanks around the number and leading zeros are accepted; blanks inside it, letters and empty
    // input are not. The last entry exceeds 64 bits, so it must be refused rather than wrap round
    // to some other number.
    const struct {
        const char* typed;
        bool ok;
    } cases[] = {{"23", true},   {" 23\n", true},
                 {"023", true},  {"24", false},
                 {"", false},    {"  ", false},
                 {"2 3", false}, {"twenty-three", false},
                 {"23a", false}, {"99999999999999999999", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ParentalGate::answers(q, c.typed), c.ok) << "'" << c.typed << "'";
}

} // namespace
} // namespace ze::test
