// The main menu with a scene file whose members do not bind: the message box
// reports it and the screen stays usable.

#include <filesystem>
#include <regex>

#include "CharacterSelectView/CharacterSelectView.h"
#include "MainMenu/MainMenu.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/PlatformEntry.h"
#include "engine/widgets/MenuItem.h"
#include "tests/game/core/GameFixture.h"

namespace zb::test {
namespace {

class MainMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writePng("gfx/item.png", ze::test::solid(16, 16, ze::test::kRed));
        globals::sharedGlobals()->showPromotion = false;
        globals::sharedGlobals()->mainMenuSceneFile = "Menu.ccbi";
        java_->registerStatic("com/tavrino/zimbarelle/zimbarelle", "exitDialog", "()V",
                              [](const std::vector<ze::JniArg>&) { return ze::JniResult{}; });
    }

    /// The main menu of a scene file holding `members` inside its root and
    /// no timeline, running.
    MainMenu* runMenu(const std::string& members) {
        writeFile("Menu.ccbi",
                  "<scene version=\"1\"><layer class=\"MainMenu\">" + members + "</layer></scene>");
        ze::Scene* scene = MainMenu::scene();
        ze::Director::instance().runWithScene(scene);
        frames(1);
        return scene->getChildrenCount() ? dynamic_cast<MainMenu*>(scene->getChildren()[0])
                                         : nullptr;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ze::Director::instance().mainLoop(1.0 / 60.0);
    }

    int exitDialogCalls() const {
        int n = 0;
        for (const ze::JniCall& call : java_->calls())
            n += call.method == "exitDialog";
        return n;
    }
};

TEST_F(MainMenuTest, MemberThatIsNotAMenuIsReportedAndTheScreenGoesOn) {
    MainMenu* menu = runMenu("<node member=\"menu\"/>"
                             "<menu member=\"startmenu\"><menuitem position=\"32,32\" "
                             "normal=\"gfx/item.png\" callback=\"startGame:\"/></menu>");
    ASSERT_TRUE(menu);

    // One report, in the fixed form, naming the binding code.
    std::vector<ze::MessageBox::Shown> shown = ze::MessageBox::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Assert error");
    EXPECT_TRUE(std::regex_match(
        shown[0].text,
        std::regex("Classes/MainMenu/MainMenu\\.cpp function:onAssignMember line:[0-9]+")))
        << shown[0].text;
    EXPECT_EQ(menu->getMenu(), nullptr);
    ASSERT_NE(menu->getStartMenu(), nullptr);

    // The back key still asks to exit.
    EXPECT_TRUE(menu->isBackKeyEnabled());
    ze::platform::backKey();
    EXPECT_EQ(exitDialogCalls(), 1);

    // Play still leads on, once, even without "playBtnClick" to wait for.
    ze::MenuItem* play = dynamic_cast<ze::MenuItem*>(menu->getStartMenu()->getChildren()[0]);
    ASSERT_TRUE(play);
    play->activate();
    play->activate();
    EXPECT_TRUE(trace.has("no \"playBtnClick\" sequence"));
    EXPECT_EQ(audio_->activeEffects().size(), 1u);
    frames(1);
    EXPECT_NE(
        ze::Director::instance().getRunningScene()->getChildrenCount() == 1 &&
            dynamic_cast<MainMenu*>(ze::Director::instance().getRunningScene()->getChildren()[0]),
        true)
        << "still on the main menu";
}

// What an unreadable scene file may be: absent, empty, cut short, or whole
// but of another screen.
struct DamagedFile {
    const char* what;
    const char* content; // null: no file at all
};
constexpr DamagedFile kDamagedFiles[] = {
    {"missing", nullptr},
    {"empty", ""},
    {"cut short", "<scene version=\"1\"><layer class=\"MainMenu\"><menu member=\"me"},
    {"another screen's root", "<scene version=\"1\"><layer class=\"promotionLayer\"/></scene>"},
};

// Every language's main-menu file: the screen names it in a message box and
// the back key still reaches the exit confirmation.
TEST_F(MainMenuTest, AnUnreadableSceneFileIsNamedAndTheBackKeyLeadsOut) {
    for (const char* file :
         {"Publish/MainMenu.ccbi", "Publish/ko/MainMenu.ccbi", "Publish/jp/MainMenu.ccbi"})
        for (const DamagedFile& damage : kDamagedFiles) {
            SCOPED_TRACE(std::string(file) + ", " + damage.what);
            ze::MessageBox::clearShown();
            java_->clearCalls();
            globals::sharedGlobals()->mainMenuSceneFile = file;
            if (damage.content)
                writeFile(file, damage.content);
            ze::Director::instance().runWithScene(MainMenu::scene());
            frames(1);
            std::vector<ze::MessageBox::Shown> shown = ze::MessageBox::shown();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, "Damaged file");
            EXPECT_NE(shown[0].text.find(file), std::string::npos) << shown[0].text;
            ASSERT_NE(MainMenu::sharedMainMenu(), nullptr);
            EXPECT_TRUE(MainMenu::sharedMainMenu()->isBackKeyEnabled());
            ze::platform::backKey();
            EXPECT_EQ(exitDialogCalls(), 1);
            std::filesystem::remove(scratch_ + file);
        }
}

// The selection's file: named in a message box, and back (key) returns to a
// working main menu.
TEST_F(MainMenuTest, AnUnreadableSelectionFileIsNamedAndTheBackKeyReturns) {
    const char* file = "Publish/CharacterSelectView.ccbi";
    for (const DamagedFile& damage : kDamagedFiles) {
        SCOPED_TRACE(damage.what);
        runMenu("<menu member=\"menu\"/><menu member=\"startmenu\"/>");
        ze::MessageBox::clearShown();
        if (damage.content)
            writeFile(file, damage.content);
        ze::Director::instance().replaceScene(CharacterSelectView::scene());
        frames(1);
        std::vector<ze::MessageBox::Shown> shown = ze::MessageBox::shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Damaged file");
        EXPECT_NE(shown[0].text.find(file), std::string::npos) << shown[0].text;
        ASSERT_NE(CharacterSelectView::sharedCharacterSelectViewScene(), nullptr);
        ze::platform::backKey();
        frames(1);
        ze::Scene* running = ze::Director::instance().getRunningScene();
        ASSERT_TRUE(running && running->getChildrenCount());
        EXPECT_TRUE(dynamic_cast<MainMenu*>(running->getChildren()[0]));
        std::filesystem::remove(scratch_ + file);
    }
}

TEST_F(MainMenuTest, BothMenusBoundNoReport) {
    MainMenu* menu = runMenu("<menu member=\"menu\"/><menu member=\"startmenu\"/>");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(ze::MessageBox::shown().empty());
    EXPECT_NE(menu->getMenu(), nullptr);
    EXPECT_NE(menu->getStartMenu(), nullptr);
    EXPECT_EQ(MainMenu::sharedMainMenu(), menu);
}

} // namespace
} // namespace zb::test
