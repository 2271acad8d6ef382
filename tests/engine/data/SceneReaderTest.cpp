// The scene-file reader: a menu file with custom classes, members, callbacks
// and timelines, read, bound, run to the end of its timelines on the
// director's clock; and the files it refuses.

#include <gtest/gtest.h>

#include "engine/reader/CallbackResolver.h"
#include "engine/reader/MemberAssigner.h"
#include "engine/reader/NodeLoaderLibrary.h"
#include "engine/reader/SceneReader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze {
namespace {

// Who was offered what: "target-name:member" or "target-name:callback".
std::vector<std::string> offers;

// The root layer has no id in the menu file, so an unnamed node stands for it. A target that is no
// node is the reader's owner.
std::string nameOf(Ref* target) {
    auto* node = dynamic_cast<Node*>(target);
    return node ? (node->getName().empty() ? "root" : node->getName()) : "owner";
}

/// The root's custom class: binds menus, handles "startGame:".
class TestMenu : public Layer, public MemberAssigner, public CallbackResolver {
public:
    static TestMenu* create() { return makeAutoreleased<TestMenu>(); }
    // Counts live menus, so the fixture can tell whether the whole graph was released.
    static inline int alive = 0;
    // Static because the callback below captures nothing; SetUp resets it for each test.
    static inline int plays = 0;

    // Logs the offer before deciding, so refusals show up in `offers` too. Returning false lets
    // the reader ask the owner next.
    bool onAssignMember(Ref* target, const std::string& member, Node* node) override {
        offers.push_back(nameOf(target) + ":" + member);
        // Name and type must both match; a node of another type under this name would be refused.
        if (member == "startmenu" && dynamic_cast<Menu*>(node)) {
            startmenu = static_cast<Menu*>(node);
            return true;
        }
        return false;
    }
    std::function<void(Node*)> resolveMenuItemCallback(Ref* target,
                                                       const std::string& name) override {
        offers.push_back(nameOf(target) + ":" + name);
        if (name == "startGame:")
            return [](Node*) { ++plays; };
        // An empty function means "not mine", and the search goes on to the owner.
        return nullptr;
    }

    RefPtr<Menu> startmenu;
    // Left empty by the reader; the release test sets it so that the root holds its own manager.
    RefPtr<AnimationManager> animationManager;

    TestMenu() { ++alive; }
    ~TestMenu() override { --alive; }
};

/// A custom class inside the root: takes its own descendant "star" only.
class Badge : public Node, public MemberAssigner {
public:
    static Badge* create() { return makeAutoreleased<Badge>(); }
    bool onAssignMember(Ref* target, const std::string& member, Node* node) override {
        offers.push_back("badge:" + member);
        // The target is the object being asked, here the badge itself. "stray" is refused so that
        // the offer can be seen moving on.
        if (target != this || member != "star")
            return false;
        star = node;
        return true;
    }
    RefPtr<Node> star;
};

/// The reader's owner: takes the root's own member and "ownerCallback:".
class Owner : public Ref, public MemberAssigner, public CallbackResolver {
public:
    Owner() = default;
    bool onAssignMember(Ref* target, const std::string& member, Node* node) override {
        offers.push_back(nameOf(target) + ":" + member);
        if (member != "root")
            return false;
        // A plain pointer, so the owner does not keep the graph alive and must not use it after
        // the graph is gone.
        root = node;
        return true;
    }
    std::function<void(Node*)> resolveMenuItemCallback(Ref* target,
                                                       const std::string& name) override {
        offers.push_back(nameOf(target) + ":" + name);
        // The function captures the owner, which must therefore still exist when the menu item is
        // activated.
        if (name == "ownerCallback:")
            return [this](Node*) { ++ownerCalls; };
        return nullptr;
    }
    Node* root = nullptr;
    int ownerCalls = 0;
};

constexpr std::string_view kMenuFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<scene version="1">
  <layer class="TestMenu" member="root">
    <sprite id="bg" picture="bg.png" position="32,32"/>
    <colorlayer id="shade" color="10,20,30" opacity="128" size="20,10" position="5,6" z="-1"/>
    <label id="title" text="Zimbarelle &#233;t&#233;" fontSize="12" color="255,0,0" position="30,50"/>
    <menu id="startmenu" member="startmenu">
      <menuitem id="playButton" normal="btn.png" selected="btn_sel.png" callback="startGame:"
                position="10,20" tag="7" z="2"/>
      <menuitem id="other" normal="btn.png" callback="ownerCallback:" position="40,20"/>
      <menuitem id="idle" normal="btn.png" callback="nobody:"/>
    </menu>
    <node class="Badge" id="badge" position="1,2" anchor="0,1" scale="2,3" rotation="45">
      <sprite id="star" member="star" picture="frame:star.png"/>
      <sprite member="stray" picture="btn.png" visible="false"/>
    </node>
  </layer>
  <timeline name="playBtnClick" duration="0.6" autoplay="false">
    <track node="playButton" property="scale">
      <key time="0" value="1"/>
      <key time="0.2" value="1.3" easing="out"/>
      <key time="0.6" value="1" easing="elasticout"/>
    </track>
    <track node="title" property="position">
      <key time="0" value="0,0"/>
      <key time="0.6" value="60,120"/>
    </track>
    <track node="shade" property="visible">
      <key time="0" value="true"/>
      <key time="0.3" value="false"/>
    </track>
    <track node="shade" property="opacity">
      <key time="0" value="0"/>
      <key time="0.6" value="255"/>
    </track>
  </timeline>
  <timeline name="Intro" duration="0.25" autoplay="true">
    <track node="bg" property="rotation">
      <key time="0" value="0"/>
      <key time="0.25" value="90"/>
    </track>
  </timeline>
</scene>
)";

// Sets up a render environment with small pictures, loaders for the two custom classes and a
// running scene. Tests call read(), add the root to the scene and step frames.
class SceneReaderTest : public test::RenderFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the pictures and the scene below build on what it
        // prepares.
        RenderFixture::SetUp();
        offers.clear();
        TestMenu::plays = 0;
        writePng("bg.png", test::solid(16, 8, test::kBlue));
        writePng("btn.png", test::solid(8, 4, test::kRed));
        writePng("btn_sel.png", test::solid(8, 4, test::kGreen));
        // Registers a 4x4 cut of btn.png under "star.png", the name that the file asks for with
        // its "frame:" prefix. No picture file of that name is written.
        SpriteFrameCache::shared().addSpriteFrame(
            SpriteFrame::create(TextureCache::shared().addImage("btn.png"), Rect{0, 0, 4, 4}),
            "star.png");
        writeFile("Publish/MainMenu.ccbi", kMenuFile);
        // A class attribute is looked up by name in this library, so the loaders have to be
        // registered before any read.
        library.registerNodeLoader("TestMenu", NodeLoaderFor<TestMenu>::create());
        library.registerNodeLoader("Badge", NodeLoaderFor<Badge>::create());
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        // The library is shared, so its loaders are removed again. The leak check comes after the
        // base fixture has torn down, when nothing should hold the menu any more.
        library.purge();
        RenderFixture::TearDown();
        EXPECT_EQ(TestMenu::alive, 0) << "the menu's graph was not released";
    }

    // The ids are known only to the local reader, so the nodes are fetched before it goes away.
    // They are plain pointers, valid only while the graph lives. The caller has to retain the root
    // or add it to a scene before frames run.
    Node* read(Owner* owner = nullptr) {
        SceneReader reader(library);
        Node* root = reader.readNodeGraphFromFile("Publish/MainMenu.ccbi", owner);
        // Taken even when reading failed; it is then null.
        manager = reader.getAnimationManager();
        if (root) {
            bg = reader.getNodeById("bg");
            shade = reader.getNodeById("shade");
            title = reader.getNodeById("title");
            play = reader.getNodeById("playButton");
        }
        return root;
    }
    // Runs `n` frames of 1/60 s through the director.
    void frames(int n) {
        // A fixed step makes times countable: 15 frames are 0.25 s and 36 frames are 0.6 s.
        for (int i = 0; i < n; ++i)
            Director::instance().mainLoop(1.0 / 60.0);
    }

    // Counts lines that contain the text; a line with two matches still counts once.
    std::size_t count(std::string_view part) const {
        std::size_t n = 0;
        for (const auto& line : trace.lines)
            n += line.find(part) != std::string::npos;
        return n;
    }

    NodeLoaderLibrary& library = NodeLoaderLibrary::shared();
    Scene* scene = nullptr;
    RefPtr<AnimationManager> manager;
    Node *bg = nullptr, *shade = nullptr, *title = nullptr, *play = nullptr;
    test::TraceCapture trace;
};

TEST_F(SceneReaderTest, BuildsTheGraphFromTheFile) {
    Owner owner;
    Node* root = read(&owner);
    ASSERT_NE(root, nullptr) << trace.all();
    ASSERT_NE(dynamic_cast<TestMenu*>(root), nullptr);
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0)); // layers default to the corner
    // The picture, the shade, the title, the menu and the badge; nested nodes are not counted.
    ASSERT_EQ(root->getChildrenCount(), 5u);
    EXPECT_EQ(root->getChildren()[0], shade); // z -1 draws first

    auto* sprite = dynamic_cast<Sprite*>(bg);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(32, 32));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    // Unlike a layer, a sprite is anchored at its centre by default.
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getName(), "bg");

    auto* colour = dynamic_cast<LayerColor*>(shade);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(colour->getOpacity(), 128);
    EXPECT_EQ(colour->getContentSize(), Size(20, 10));

    auto* label = dynamic_cast<Label*>(title);
    ASSERT_NE(label, nullptr);
    // The character references in the file arrive as UTF-8 text.
    EXPECT_EQ(label->getString(), "Zimbarelle \u00e9t\u00e9");
    EXPECT_EQ(label->getColor(), (Color3B{255, 0, 0}));

    auto* item = dynamic_cast<MenuItemSprite*>(play);
    ASSERT_NE(item, nullptr);
    // Its id, "playButton", serves only for look-up through the reader and by the timelines.
    EXPECT_EQ(item->getName(), "startGame:"); // items are named after their callback
    EXPECT_EQ(item->getTag(), 7);
    EXPECT_EQ(item->getZOrder(), 2);
    EXPECT_EQ(item->getContentSize(), Size(8, 4));
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getParent()->getChildrenCount(), 3u);

    // Sorting moved the shade to the front and left the others in file order, which puts the badge
    // last.
    auto* badge = dynamic_cast<Badge*>(root->getChildren()[4]);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(badge->getScaleX(), 2);
    EXPECT_FLOAT_EQ(badge->getScaleY(), 3);
    EXPECT_FLOAT_EQ(badge->getRotation(), 45);
    // The frame is described by its registered name, not by the btn.png it was cut from.
    EXPECT_EQ(badge->getChildren()[0]->describePicture(), "star.png");
    EXPECT_FALSE(badge->getChildren()[1]->isVisible());
}

TEST_F(SceneReaderTest, MembersAndCallbacksGoToTheNearestCustomClassThenTheOwner) {
    Owner owner;
    Node* root = read(&owner);
    ASSERT_NE(root, nullptr) << trace.all();
    auto* menu = static_cast<TestMenu*>(root);
    auto* badge = static_cast<Badge*>(root->getChildren()[4]);

    // The root has no custom class above it, so its own member goes straight to the owner.
    EXPECT_EQ(owner.root, root);                           // the root's own member: the owner
    EXPECT_EQ(menu->startmenu.get(), play->getParent());   // inside the root: the root
    EXPECT_EQ(badge->star.get(), badge->getChildren()[0]); // inside the badge: the badge
    // The complete order of offers. The menu is offered before its items. A refused
    // "ownerCallback:" moves on from the root to the owner. "stray" goes from the badge directly
    // to the owner and skips the TestMenu in between, so only the nearest custom class is asked.
    EXPECT_EQ(offers, (std::vector<std::string>{
                          "owner:root", "root:startmenu", "root:startGame:", "root:ownerCallback:",
                          "owner:ownerCallback:", "root:nobody:", "owner:nobody:", "badge:star",
                          "badge:stray", "owner:stray"}));
    // A name nobody takes leaves a trace but does not make the read fail.
    EXPECT_EQ(count("member 'stray' was not bound"), 1u);
    EXPECT_EQ(count("no handler for callback 'nobody:'"), 1u);

    // Activating the items proves that the resolved functions were really attached, not just
    // looked up.
    static_cast<MenuItem*>(play)->activate();
    // The item is found by its callback, because that is the name the reader gives it.
    for (Node* child : menu->startmenu->getChildren())
        if (child->getName() == "ownerCallback:")
            static_cast<MenuItem*>(child)->activate();
    EXPECT_EQ(TestMenu::plays, 1);
    EXPECT_EQ(owner.ownerCalls, 1);
}

TEST_F(SceneReaderTest, TimelinesRunOnTheDirectorsClockAndCompleteOnTime) {
    RefPtr<Node> root = read(); // kept while it is outside the scene
    ASSERT_NE(root, nullptr) << trace.all();
    ASSERT_TRUE(manager);
    std::vector<std::string> completed;
    // The lambda refers to the local list, so no completion may arrive after this test's body has
    // ended.
    manager->setAnimationCompletedCallback(
        [&] { completed.push_back(manager->getLastCompletedSequenceName()); });

    // The autoplay timeline started at once but waits for the root to run.
    EXPECT_EQ(manager->getAutoPlaySequenceName(), "Intro");
    EXPECT_EQ(manager->getRunningSequenceName(), "Intro");
    // Half a second is twice Intro's length, yet nothing completes, because the root is outside
    // the running scene.
    frames(30);
    EXPECT_TRUE(completed.empty());
    scene->addChild(root);
    // 14/60 s of 0.25 s is 14/15 of the way, so the rotation is 84 and the timeline has not ended.
    frames(14);
    EXPECT_TRUE(completed.empty());
    EXPECT_NEAR(bg->getRotation(), 84, 1e-3); // 14/15 of 90 degrees
    frames(1);                                // 15 frames: 0.25 s
    EXPECT_EQ(completed, std::vector<std::string>{"Intro"});
    EXPECT_FLOAT_EQ(bg->getRotation(), 90);
    EXPECT_EQ(manager->getRunningSequenceName(), "");

    manager->runAnimations("playBtnClick");
    EXPECT_EQ(manager->getRunningSequenceName(), "playBtnClick");
    // The starting values are set by runAnimations() itself, before a frame passes, so no frame
    // shows the old state.
    EXPECT_EQ(title->getPosition(), Vec2(0, 0)); // time-0 values at once
    EXPECT_EQ(shade->getOpacity(), 0);
    frames(12); // 0.2 s
    // 0.2 s is exactly the second scale key, where the value is 1.3 whatever the easing does in
    // between.
    EXPECT_NEAR(play->getScaleX(), 1.3f, 1e-3);
    EXPECT_TRUE(shade->isVisible());
    frames(6); // 0.3 s
    // Halfway through 0.6 s the position is halfway to (60,120).
    EXPECT_NEAR(title->getPosition().x, 30, 1e-3);
    EXPECT_NEAR(title->getPosition().y, 60, 1e-3);
    // Visibility is not blended: it holds its value until the next key, here at 0.3 s, and then
    // switches.
    EXPECT_FALSE(shade->isVisible());
    // 12 + 6 + 17 frames make 35, one short of the end, so only Intro has completed so far.
    frames(17); // 35 frames
    EXPECT_EQ(completed.size(), 1u);
    frames(1); // 36 frames: 0.6 s
    EXPECT_EQ(completed, (std::vector<std::string>{"Intro", "playBtnClick"}));
    // The last frame lands on the exact final values, even after an elastic easing.
    EXPECT_FLOAT_EQ(play->getScaleX(), 1);
    EXPECT_FLOAT_EQ(play->getScaleY(), 1);
    EXPECT_EQ(title->getPosition(), Vec2(60, 120));
    EXPECT_EQ(shade->getOpacity(), 255);
    frames(60);
    EXPECT_EQ(completed.size(), 2u); // once only
}

TEST_F(SceneReaderTest, ReplacingOrStoppingATimelineCompletesNothing) {
    Node* root = read();
    ASSERT_NE(root, nullptr) << trace.all();
    scene->addChild(root);
    int completions = 0;
    // Starting a timeline from inside the callback means that the manager must have finished with
    // the old one before it calls.
    manager->setAnimationCompletedCallback([&] {
        ++completions;
        // A completion may start the next timeline.
        if (manager->getLastCompletedSequenceName() == "playBtnClick")
            manager->runAnimations("Intro");
    });
    frames(5);
    // Intro has run 5 of its 15 frames and is dropped without a completion.
    manager->runAnimations("playBtnClick"); // replaces the running Intro
    frames(36);
    // Only playBtnClick counts. Its completion started Intro, which is now the running one.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->getRunningSequenceName(), "Intro");
    manager->stopAnimations();
    EXPECT_EQ(manager->getRunningSequenceName(), "");
    // 30 frames are twice Intro's length, so a stopped timeline that still ran would have
    // completed by now.
    frames(30);
    EXPECT_EQ(completions, 1);

    // An unknown name is traced and nothing else happens.
    manager->runAnimations("noSuchTimeline");
    EXPECT_EQ(count("scene: no timeline 'noSuchTimeline'"), 1u);
    // Names keep the order of the file, whichever timeline plays by itself.
    EXPECT_EQ(manager->getSequenceNames(), (std::vector<std::string>{"playBtnClick", "Intro"}));
    EXPECT_FLOAT_EQ(manager->getSequenceDuration("playBtnClick"), 0.6f);
}

TEST_F(SceneReaderTest, ASceneReplacedMidTimelineReleasesItsGraph) {
    {
        // The owner lives only in this block, so the graph outlasts it. This holds up because no
        // callback is activated afterwards.
        Owner owner;
        Node* root = read(&owner);
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        // The root keeps its manager, as the game's screens do.
        static_cast<TestMenu*>(root)->animationManager = manager;
        manager->runAnimations("playBtnClick");
        // 10 of 36 frames, so the timeline is still running when the scene is replaced.
        frames(10);
    }
    // Drops the fixture's reference, leaving the one held by the root. If the manager in turn
    // retained the root, the two would keep each other alive.
    manager = nullptr;
    Director::instance().replaceScene(Scene::create());
    // Frames have to pass for the director to finish the change of scene and let go of the old
    // graph.
    frames(2);
    EXPECT_EQ(TestMenu::alive, 0);
}

TEST_F(SceneReaderTest, BadFilesGiveNoNodeOneTraceLineAndBindNothing) {
    // `why` is a fragment expected somewhere after the common start of the trace line.
    struct Case {
        const char* name;
        std::string content;
        const char* why;
    };
    std::string menu(kMenuFile);
    // Changes the first match in a fresh copy, so each case has one defect. The text must occur in
    // the file: otherwise find() gives npos and replace() throws. 'version="1"' skips the XML
    // declaration, where "1.0" follows.
    auto with = [&](std::string_view from, std::string_view to) {
        std::string s = menu;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // In "keys.ccbi" the key times become 0, 0.7, 0.6, so the third goes back. "color.ccbi" asks
    // for 300, above the 255 a channel can hold. "ids.ccbi" and "autoplay.ccbi" change a value to
    // one that is fine alone but clashes with another element.
    const Case cases[] = {
        {"broken.ccbi", menu.substr(0, menu.size() / 2), "line"},
        {"noscene.ccbi", "<layer/>", "is not <scene>"},
        {"version.ccbi", with("version=\"1\"", "version=\"2\""), "unsupported version '2'"},
        {"class.ccbi", with("class=\"Badge\"", "class=\"Nope\""),
         "line 13: no loader for class 'Nope'"},
        {"kind.ccbi", with("<menu id", "<menu class=\"Badge\" id"), "made a node that is no menu"},
        {"element.ccbi", with("<sprite id=\"bg\"", "<sprit id=\"bg\""), "unknown element <sprit>"},
        {"outside.ccbi",
         with("<sprite id=\"bg\" picture=\"bg.png\" position=\"32,32\"/>",
              "<menuitem normal=\"btn.png\"/>"),
         "<menuitem> outside a <menu>"},
        {"position.ccbi", with("position=\"32,32\"", "position=\"32;32\""), "bad position '32;32'"},
        {"color.ccbi", with("color=\"10,20,30\"", "color=\"10,20,300\""), "bad color"},
        {"track.ccbi", with("node=\"title\"", "node=\"titel\""), "names no node with id 'titel'"},
        {"ids.ccbi", with("id=\"other\"", "id=\"playButton\""),
         "a second node with id 'playButton'"},
        {"autoplay.ccbi", with("autoplay=\"false\"", "autoplay=\"true\""),
         "more than one autoplay"},
        {"keys.ccbi", with("time=\"0.2\"", "time=\"0.7\""), "key times must not decrease"},
        {"easing.ccbi", with("easing=\"out\"", "easing=\"sideways\""), "unknown easing 'sideways'"},
        {"empty.ccbi", "<scene version=\"1\"><timeline name=\"a\" duration=\"1\"/></scene>",
         "holds no node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.content);
        trace.lines.clear();
        offers.clear();
        // A fresh owner for each file, so a binding from an earlier case cannot hide one made
        // here.
        Owner owner;
        SceneReader reader(library);
        EXPECT_EQ(reader.readNodeGraphFromFile(c.name, &owner), nullptr);
        // A refused file leaves no manager either, even when the fault lies in the timelines after
        // the nodes.
        EXPECT_EQ(reader.getAnimationManager(), nullptr);
        ASSERT_EQ(trace.lines.size(), 1u) << trace.all();
        EXPECT_EQ(
            trace.lines[0].rfind(std::string("scene: cannot read '") + c.name + "': line ", 0), 0u)
            << trace.lines[0];
        EXPECT_NE(trace.lines[0].find(c.why), std::string::npos) << trace.lines[0];
        // Nothing was offered, although several of these faults come after nodes with members.
        // Members and callbacks are therefore bound only once the whole file is accepted, and the
        // owner cannot be left with pointers into a discarded graph.
        EXPECT_TRUE(offers.empty());
        EXPECT_EQ(owner.root, nullptr);
    }

    trace.lines.clear();
    SceneReader reader(library);
    EXPECT_EQ(reader.readNodeGraphFromFile("Publish/Absent.ccbi"), nullptr);
    // An absent file is traced by the file look-up alone; the reader adds no second line.
    EXPECT_EQ(count("files: cannot find 'Publish/Absent.ccbi'"), 1u);
    EXPECT_EQ(trace.lines.size(), 1u);
    // Destroys what the reads left in the pool before the fixture counts live menus.
    AutoreleasePool::current().drain();
}

// An unknown attribute is milder than an unknown element: the node is still built and its other
// attributes apply, as the id read after "glow" shows.
TEST_F(SceneReaderTest, UnknownAttributesAreTracedAndIgnored) {
    writeFile("extra.ccbi", "<scene version=\"1\"><node glow=\"on\" id=\"n\"/></scene>");
    SceneReader reader(library);
    Node* root = reader.readNodeGraphFromFile("extra.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "n");
    EXPECT_EQ(count("scene: 'extra.ccbi': line 1: unknown attribute 'glow' on <node> ignored"), 1u);
}

} // namespace
} // namespace ze
