// The class registry and scenes opened by name.
#include <gtest/gtest.h>

#include "tests/addon/AddonTestSupport.h"
#include "addon/CKClassFactory.h"
#include "addon/CKScene.h"
#include "addon/GameConfiguration.h"
#include "addon/kinds/CKLayer.h"
#include "engine/scene/Scene.h"

namespace {

// Tests the registry that makes objects from class names, and the scenes built on top of it. A
// test class registers itself through the same macro as a real kind, so the registry and the scene
// names can both reach it. The scene fixture swaps the root of the shared configuration for a
// small described tree and puts the old one back afterwards. Scene names then run through the
// whole path: the class piece goes to the registry, the description piece to the configuration,
// and the finished layer is looked up in the scene by tag 1.
engine::Ref* makeFirst() { return engine::String::create("first"); }
engine::Ref* makeSecond() { return engine::String::create("second"); }

// A screen that records the name it was built from and when initResource ran.
class ProbeScreen : public CKLayer {
public:
    CK_DECLARE_CLASS();
    static ProbeScreen* createNode() { return createLayer<ProbeScreen>(); }
    // Counts its calls and notes how many children exist at that moment, so a test can tell both
    // that it ran once and that the children were already there.
    void initResource() override {
        ++initResourceCalls;
        childrenAtInitResource = childrenCount();
    }
    int initResourceCalls = 0;
    std::size_t childrenAtInitResource = 0;
};
CK_REGISTER_CLASS(ProbeScreen);

TEST(ClassFactory, EveryKindIsRegisteredAtLoad) {
    CKClassFactory* factory = CKClassFactory::sharedClassFactory();
    for (const char* name : {"Layer", "ColorLayer", "Node", "Sprite", "SpriteBatch", "Menu", "MenuItem", "SpriteItem",
                             "ImageItem", "ToggleItem", "Particles", "QuadParticles", "Progress", "NumberLabel",
                             "NodeGroup", "ProbeScreen"})
        EXPECT_TRUE(factory->isRegistered(name)) << name;
}

TEST(ClassFactory, FirstRegistrationWinsAndLookupsAreLogged) {
    CKClassFactory* factory = CKClassFactory::sharedClassFactory();
    // The capture has to start before the two registrations, because their log lines are part of
    // the expected list below.
    LogCapture log;
    CKDynamicClass first("TestDuplicate", &makeFirst);
    // This registration is logged like the first, yet the lookup below still runs makeFirst.
    CKDynamicClass second("TestDuplicate", &makeSecond);
    auto* made = dynamic_cast<engine::String*>(factory->getClassByName("TestDuplicate"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->str(), "first");
    // An unknown name gives null, but the attempt is logged all the same, as the last expected
    // line shows.
    EXPECT_EQ(factory->getClassByName("NoSuchClass"), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "!!!!!!!!!!!! registClass:TestDuplicate", "!!!!!!!!!!!! registClass:TestDuplicate",
                               "!!!!!!!!!!!! createInstance:TestDuplicate", "!!!!!!!!!!!! createInstance:NoSuchClass"}));
}

class SceneByName : public ::testing::Test {
protected:
    void SetUp() override {
        useWindow(480, 320);
        auto root = describe(
            "<key>Probe</key><dict><key>Tag</key><integer>5</integer>"
            "<key>Node1</key><dict><key>Instance</key><string>Node</string></dict></dict>"
            "<key>ProbeScreen</key><dict/>");
        config_ = GameConfiguration::sharedInstance();
        // A counted reference, so the old root stays alive while the test's own root takes its
        // place.
        saved_ = config_->root();
        config_->replaceRootForTesting(root.get());
    }
    void TearDown() override { config_->replaceRootForTesting(saved_.get()); }

    GameConfiguration* config_ = nullptr;
    engine::RefPtr<engine::Dictionary> saved_;
};

TEST_F(SceneByName, ClassAndDescriptionFormIgnoresLaterPieces) {
    // The pieces are class, description and a third that has no effect: a ProbeScreen built from
    // the "Probe" dictionary.
    engine::Scene* scene = CKScene::scene("ProbeScreen-Probe-ignored");
    auto* screen = dynamic_cast<ProbeScreen*>(scene->getChildByTag(1));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nodeName(), "Probe");
    EXPECT_EQ(screen->description(), config_->dictionaryForKey("Probe"));
    EXPECT_EQ(screen->tag(), 1);  // the scene's tag replaces the described one
    EXPECT_EQ(screen->zOrder(), 0);
    EXPECT_EQ(screen->initResourceCalls, 1);
    // The one child is Node1 of "Probe", in place before initResource was called.
    EXPECT_EQ(screen->childrenAtInitResource, 1u);
}

TEST_F(SceneByName, PlainNameIsClassAndDescription) {
    // Without a dash the one name serves twice, as the class and as the key of the description,
    // which is an empty dictionary here.
    engine::Scene* scene = CKScene::scene("ProbeScreen");
    auto* screen = dynamic_cast<ProbeScreen*>(scene->getChildByTag(1));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nodeName(), "ProbeScreen");
    EXPECT_EQ(screen->childrenCount(), 0u);
}

// The caller gets a scene without children rather than null, and the log names the class that was
// not found.
TEST_F(SceneByName, UnknownClassGivesAnEmptyScene) {
    LogCapture log;
    engine::Scene* scene = CKScene::scene("Missing-Probe");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->childrenCount(), 0u);
    EXPECT_TRUE(log.contains("!!!!!!!!!!!! createInstance:Missing"));
}

// A missing description does not stop the build: the layer exists and still carries the requested
// name.
TEST_F(SceneByName, MissingDescriptionBuildsAnEmptyLayer) {
    engine::Scene* scene = CKScene::scene("Layer-NotDescribed");
    engine::Node* layer = scene->getChildByTag(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->nodeName(), "NotDescribed");
    EXPECT_EQ(layer->childrenCount(), 0u);
}

}  // namespace
