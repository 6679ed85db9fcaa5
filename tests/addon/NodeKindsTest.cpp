// The fourteen node kinds built from descriptions, the press behaviour of menu
// items, number labels and the picture services.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/addon/AddonTestSupport.h"
#include "addon/NodeDescription.h"
#include "addon/NodeGroup.h"
#include "addon/NodeServices.h"
#include "addon/kinds/CKColorLayer.h"
#include "addon/kinds/CKLayer.h"
#include "addon/kinds/CKMenu.h"
#include "addon/kinds/CKMenuItems.h"
#include "addon/kinds/CKNode.h"
#include "addon/kinds/CKNumberLabel.h"
#include "addon/kinds/CKParticles.h"
#include "addon/kinds/CKProgress.h"
#include "addon/kinds/CKSprite.h"
#include "addon/kinds/CKSpriteBatch.h"
#include "engine/audio/Audio.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/sprite/Animation.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

// Pictures in memory, by name, `width` x `height` points.
void addPicture(const std::string& name, int width, int height) {
    // Pictures have two pixels per point and four bytes per pixel: 100 x 50 points become 200 x
    // 100 pixels, or 80000 bytes.
    int w = width * 2, h = height * 2;
    engine::TextureCache::shared().addTexture(
        name, engine::Texture::fromPixels(w, h, std::vector<uint8_t>(static_cast<std::size_t>(w * h * 4), 255), name));
}

// Gives the tests a known window, a set of cached pictures and cleared histories. The texture
// cache, file roots, saved settings, message boxes and audio are shared objects, so whatever a
// test compares exactly has to be reset here.
class NodeKinds : public ::testing::Test {
protected:
    void SetUp() override {
        // The window size enters into expected values further down, such as the auto-expanded
        // scale and the default layer size.
        useWindow(480, 320);
        addPicture("box.png", 100, 50);
        addPicture("other.png", 30, 40);
        // 250 points divide evenly into the ten cells a number label uses by default, 25 points
        // apiece.
        addPicture("digits.png", 250, 20);
        addPicture("p1.png", 8, 8);
        addPicture("p2.png", 8, 8);
        dir_ = scratchDir("kinds");
        // File lookups go to the scratch directory, where the sprite sheet test writes its plist.
        engine::FileUtils::shared().setSearchRoots({dir_});
        engine::UserDefault::shared().open(dir_ / "UserDefault.xml");
        engine::MessageBoxQueue::shared().clear();
        engine::Audio::shared().clearHistory();
    }

    // Builds a node from bare entries and casts it to the expected kind. A wrong kind is reported
    // with its entries but does not stop the test, and null is returned, so callers that
    // dereference the result rely on the cast having worked.
    template <class T>
    T* build(const std::string& entries, engine::Node* parent = nullptr) {
        // One test may build many nodes, so the descriptions are collected and stay referenced
        // until the fixture is destroyed.
        descriptions_.push_back(describe(entries));
        engine::Node* node = NodeDescription::nodeWithDictionary(descriptions_.back().get(), parent);
        auto* typed = dynamic_cast<T*>(node);
        EXPECT_NE(typed, nullptr) << entries;
        return typed;
    }

    std::filesystem::path dir_;
    std::vector<engine::RefPtr<engine::Dictionary>> descriptions_;
};

// Gives the entry that selects the node class. Callers append further keys to it, and leaving it
// out gives a sprite.
std::string kind(const std::string& name) { return "<key>Instance</key><string>" + name + "</string>"; }

TEST_F(NodeKinds, SpriteLooks) {
    CKSprite* flippedY = build<CKSprite>("<key>ImageName</key><string>box.png</string><key>FlipY</key><true/>");
    EXPECT_TRUE(flippedY->isFlipY());
    EXPECT_FALSE(flippedY->isFlipX());
    // The key's value counts, not its mere presence: FlipY is given here but false.
    CKSprite* flippedX = build<CKSprite>("<key>ImageName</key><string>box.png</string><key>FlipX</key><true/>"
                                         "<key>FlipY</key><false/>");
    EXPECT_TRUE(flippedX->isFlipX());
    EXPECT_FALSE(flippedX->isFlipY());

    CKSprite* sprite = build<CKSprite>(
        "<key>ImageName</key><string>box.png</string><key>AutoExpand</key><true/><key>Opacity</key><real>127.9</real>"
        "<key>BlendFuncSrc</key><string>GL_ONE</string><key>BlendFuncDst</key><string>GL_NOPE</string>");
    EXPECT_EQ(sprite->contentSize(), (engine::Size{100, 50}));
    // Expanding takes the larger ratio so that the window is covered: 480 / 100 = 4.8 and 320 / 50
    // = 6.4, so 6.4 is used for both directions.
    EXPECT_FLOAT_EQ(sprite->scale(), 6.4f);
    // The fraction is cut off, not rounded: 127.9 becomes 127.
    EXPECT_EQ(sprite->opacity(), 127);
    // GL_ONE is taken over as 1, while the unknown destination name leaves that factor at its
    // default.
    EXPECT_EQ(sprite->blendFunc(), (engine::BlendFunc{1, 0x0303}));

    CKSprite* empty = build<CKSprite>("");  // no Instance: a sprite, without a picture
    EXPECT_EQ(empty->texture(), nullptr);
}

TEST_F(NodeKinds, BlendFactorNames) {
    EXPECT_EQ(CKSprite::blendFactorNamed("GL_ZERO"), 0);
    EXPECT_EQ(CKSprite::blendFactorNamed("GL_SRC_ALPHA_SATURATE"), 0x0308);
    // 774 is 0x0306 in decimal, in the same number range as the factor above.
    EXPECT_EQ(CKSprite::blendFactorNamed("GL_DST_COLOR"), 774);
    // Names are matched with their case. The answer for an unknown name is -1 because 0 is already
    // the value of GL_ZERO.
    EXPECT_EQ(CKSprite::blendFactorNamed("gl_one"), -1);
}

TEST_F(NodeKinds, ContainersAndTheirDefaults) {
    // The fourth number of the colour string ends up as the layer's opacity, separate from its
    // three-part colour.
    CKColorLayer* colour = build<CKColorLayer>(kind("ColorLayer") +
        "<key>Color</key><string>255,128,0,200</string><key>Size</key><string>&lt;100,60&gt;</string>");
    EXPECT_EQ(colour->color(), (engine::Color3B{255, 128, 0}));
    EXPECT_EQ(colour->opacity(), 200);
    EXPECT_EQ(colour->contentSize(), (engine::Size{100, 60}));

    CKMenu* menu = build<CKMenu>(kind("Menu"));
    // A menu described without a tag gets 9999, and without a position it sits at the origin. The
    // next menu shows that described values replace both.
    EXPECT_EQ(menu->tag(), 9999);
    EXPECT_EQ(menu->position(), engine::Vec2{});
    EXPECT_TRUE(menu->isVisible());
    CKMenu* tagged = build<CKMenu>(kind("Menu") + "<key>Tag</key><integer>4</integer><key>Position</key>"
                                   "<string>&lt;3,4&gt;</string><key>Node1</key><dict>" + kind("MenuItem") + "</dict>");
    EXPECT_EQ(tagged->tag(), 4);
    EXPECT_EQ(tagged->position(), (engine::Vec2{3, 4}));
    EXPECT_EQ(tagged->childrenCount(), 1u);

    CKLayer* layer = build<CKLayer>(kind("Layer"));
    // With no Size entry a layer takes the size of the window set in SetUp.
    EXPECT_EQ(layer->contentSize(), (engine::Size{480, 320}));
    // There is nothing more to compare here; the check is the cast inside build.
    build<CKNode>(kind("Node"));
}

TEST_F(NodeKinds, ItemsStartEnabledUnlessPlain) {
    struct Case { std::string entries; bool enabled; };
    // A plain menu item is disabled until the description says Disabled is false. Image and sprite
    // items start the other way round and need Disabled set to true to be switched off.
    const Case cases[] = {
        {kind("MenuItem"), false},
        {kind("MenuItem") + "<key>Disabled</key><false/>", true},
        {kind("ImageItem") + "<key>ImageFile1</key><string>box.png</string>", true},
        {kind("ImageItem") + "<key>ImageFile1</key><string>box.png</string><key>Disabled</key><true/>", false},
        {kind("SpriteItem") + "<key>Node1</key><dict><key>ImageName</key><string>box.png</string></dict>", true},
    };
    for (const Case& c : cases) EXPECT_EQ(build<engine::MenuItem>(c.entries)->isEnabled(), c.enabled) << c.entries;
}

TEST_F(NodeKinds, ImageItemFallsBackToItsNormalPicture) {
    auto* item = build<CKImageItem>(kind("ImageItem") + "<key>ImageFile1</key><string>box.png</string>");
    // Compares textures instead of nodes, since the three states may be separate sprites showing
    // one picture. The cast result is used unchecked, so the images must be sprites.
    auto pictureOf = [](engine::Node* node) { return dynamic_cast<engine::Sprite*>(node)->texture(); };
    EXPECT_EQ(pictureOf(item->selectedImage()), pictureOf(item->normalImage()));
    EXPECT_EQ(pictureOf(item->disabledImage()), pictureOf(item->normalImage()));
}

TEST_F(NodeKinds, PressedItemsGrowAndPlayTheirSound) {
    const std::string picture = "<key>Node1</key><dict><key>ImageName</key><string>box.png</string></dict>";
    // The four item classes are put through the same press and release, so a change to the effect
    // in one of them shows up here.
    const std::string items[] = {
        kind("MenuItem"),
        kind("ImageItem") + "<key>ImageFile1</key><string>box.png</string>",
        kind("SpriteItem") + picture,
        kind("ToggleItem") + "<key>Node1</key><dict>" + kind("MenuItem") + "</dict><key>Node2</key><dict>" +
            kind("MenuItem") + "</dict>",
    };
    for (const std::string& entries : items) {
        // The described scale of 0.5 tells fixed values from relative ones. A relative press would
        // give 0.5 x 1.2 = 0.6, but 1.2 is expected.
        auto* item = build<engine::MenuItem>(entries + "<key>Scale</key><real>0.5</real>"
                                             "<key>Sound</key><string>sound/press.mp3</string>");
        EXPECT_EQ(item->scale(), 0.5f);
        // Clearing right before the press means that the history must hold exactly one sound, the
        // one played by selected().
        engine::Audio::shared().clearHistory();
        item->selected();
        EXPECT_TRUE(item->isSelected());
        EXPECT_FLOAT_EQ(item->scale(), 1.2f) << entries;
        EXPECT_EQ(engine::Audio::shared().effectHistory(), std::vector<std::string>{"sound/press.mp3"}) << entries;
        item->unselected();
        EXPECT_FALSE(item->isSelected());
        // Releasing sets the scale to 1 and does not bring back the 0.5 of the description.
        EXPECT_EQ(item->scale(), 1.0f) << entries;
    }
    engine::Audio::shared().clearHistory();
    // Without a Sound entry a press must leave the history empty, not record an empty name.
    build<engine::MenuItem>(kind("MenuItem"))->selected();
    EXPECT_TRUE(engine::Audio::shared().effectHistory().empty());
}

TEST_F(NodeKinds, TogglesShowTheSavedAudioSwitches) {
    engine::UserDefault& storage = engine::UserDefault::shared();
    // The switches are stored before the toggles are built, because the index is checked straight
    // after building with no further call.
    storage.setBool("SoundEffectsMute", true);
    storage.setBool("BackgroundMusicMute", true);
    storage.setBool("AudioEngineMute", false);
    struct Case { std::string tag; std::size_t index; };
    // Tags 9996 and 9997 start on the second sub-item while the two mute switches are true. 9998
    // stays on the first, in line with the false AudioEngineMute, and so do an ordinary tag and no
    // tag at all.
    const Case cases[] = {
        {"<key>Tag</key><integer>9996</integer>", 1}, {"<key>Tag</key><integer>9997</integer>", 1},
        {"<key>Tag</key><integer>9998</integer>", 0}, {"<key>Tag</key><integer>12</integer>", 0}, {"", 0},
    };
    // Two sub-items are needed for index 1 to exist.
    const std::string subItems = "<key>Node1</key><dict>" + kind("MenuItem") + "</dict><key>Node2</key><dict>" +
                                 kind("MenuItem") + "</dict>";
    for (const Case& c : cases) {
        auto* toggle = build<CKToggleItem>(kind("ToggleItem") + subItems + c.tag);
        EXPECT_EQ(toggle->subItems().size(), 2u);
        EXPECT_EQ(toggle->selectedIndex(), c.index) << c.tag;
    }
}

TEST_F(NodeKinds, NumberLabels) {
    auto* label = build<CKNumberLabel>(kind("NumberLabel") + "<key>ImageName</key><string>digits.png</string>");
    // No text is described, so this is the label's default string.
    EXPECT_EQ(label->string(), "01");
    EXPECT_EQ(label->contentSize(), (engine::Size{50, 20}));  // two 25-point cells
    // The sign is kept as a character of the text.
    label->setNumber(-5);
    EXPECT_EQ(label->string(), "-5");

    // Five cells across 250 points are 50 points wide, so three characters take 3 x 50 = 150.
    CKNumberLabel* made = CKNumberLabel::create("123", "digits.png", 5, '0');
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->contentSize(), (engine::Size{150, 20}));
    EXPECT_EQ(CKNumberLabel::create("1", "missing.png", 10, '0'), nullptr);
    // A cell count of zero has no cell width, since the picture's width is divided by it; creation
    // fails with null.
    EXPECT_EQ(CKNumberLabel::create("1", "digits.png", 0, '0'), nullptr);
    EXPECT_EQ(CKNumberLabel::create("1", "digits.png", 1000, '0'), nullptr);  // cells under a point wide
}

TEST_F(NodeKinds, ProgressTimers) {
    auto* bar = build<CKProgress>(kind("Progress") + "<key>ImageName</key><string>box.png</string>"
                                  "<key>Type</key><string>Bar</string><key>Percentage</key><real>40</real>");
    EXPECT_EQ(bar->type(), engine::ProgressTimerType::Bar);
    // With the midpoint at the origin and a change rate of 1 in x and 0 in y, a bar fills along
    // its width while its height stays whole.
    EXPECT_EQ(bar->midpoint(), engine::Vec2{});
    EXPECT_EQ(bar->barChangeRate(), (engine::Vec2{1, 0}));
    EXPECT_EQ(bar->percentage(), 40);
    ASSERT_NE(bar->sprite(), nullptr);

    // With no ImageName, the timer takes its picture from the described sub-node.
    auto* radial = build<CKProgress>(kind("Progress") + "<key>Type</key><string>Radial</string>"
                                     "<key>Node1</key><dict><key>ImageName</key><string>other.png</string></dict>");
    EXPECT_EQ(radial->type(), engine::ProgressTimerType::Radial);
    ASSERT_NE(radial->sprite(), nullptr);
    EXPECT_EQ(radial->sprite()->contentSize(), (engine::Size{30, 40}));
    // Node1 is used up as the timer's own sprite and is not added as a child as well.
    EXPECT_EQ(radial->childrenCount(), 0u);
}

TEST_F(NodeKinds, ParticlesFromACountAndAPicture) {
    // Both kind names must give a node that passes as CKParticles and reads the same entries.
    for (const char* name : {"Particles", "QuadParticles"}) {
        auto* particles = build<CKParticles>(kind(name) +
            "<key>NumberOfParticles</key><integer>20</integer><key>ImageName</key><string>p1.png</string>"
            "<key>BlendAdditive</key><true/><key>AutoRemoveOnFinish</key><true/>");
        EXPECT_EQ(particles->totalParticles(), 20u);
        // The picture is already cached under this name, so asking for it again gives the same
        // texture and pointers can be compared.
        EXPECT_EQ(particles->texture(), engine::TextureCache::shared().addImage("p1.png"));
        EXPECT_TRUE(particles->isBlendAdditive());
        EXPECT_TRUE(particles->isAutoRemoveOnFinish());
    }
    // Both switches are off when their entries are absent.
    auto* plain = build<CKParticles>(kind("Particles") + "<key>NumberOfParticles</key><integer>5</integer>");
    EXPECT_FALSE(plain->isBlendAdditive());
    EXPECT_FALSE(plain->isAutoRemoveOnFinish());
}

// Counts and factors beyond any sane value are held to a bound or the default,
// with a log line, never converted as they stand.
TEST_F(NodeKinds, ParticleCountsAndFactorsOutOfRangeAreHeld) {
    struct Case { std::string entries; unsigned total; const char* logged; };
    const std::string dictionary = "<key>ParticleDictionary</key><dict><key>particleLifespan</key><real>1</real>";
    // The cases cover the direct count and the count inside a particle dictionary. 1e20 does not
    // fit 32 bits, so it is first held to 4294967295, the number logged, and then to 10000. NaN
    // and -3 both come out as 0 particles.
    const Case cases[] = {
        {"<key>NumberOfParticles</key><integer>2147483647</integer>", engine::ParticleSystem::kMaxParticles,
         "ParticleSystem: 2147483647 particles asked for, holding 10000"},
        {dictionary + "<key>maxParticles</key><real>1e8</real></dict>", engine::ParticleSystem::kMaxParticles,
         "ParticleSystem: 100000000 particles asked for, holding 10000"},
        {dictionary + "<key>maxParticles</key><real>1e20</real></dict>", engine::ParticleSystem::kMaxParticles,
         "ParticleSystem: 4294967295 particles asked for, holding 10000"},
        {dictionary + "<key>maxParticles</key><real>nan</real></dict>", 0, nullptr},
        {dictionary + "<key>maxParticles</key><real>-3</real><key>blendFuncSource</key><integer>-1</integer>"
                      "<key>blendFuncDestination</key><real>1e20</real></dict>", 0,
         "ParticleSystem: blendFuncSource -1 is not a blend factor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        LogCapture log;
        auto* particles = build<CKParticles>(kind("Particles") + c.entries);
        EXPECT_EQ(particles->totalParticles(), c.total);
        // A null entry means that the log is not checked, not that it must be empty.
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // Runs a few frames so that the held count is also used for emitting, not just reported.
        // The number of live particles may not pass it.
        for (int frame = 0; frame < 3; ++frame) particles->update(1 / 60.0f);
        EXPECT_LE(particles->particleCount(), c.total);
    }
    LogCapture log;
    // Neither factor can be used, so the pair falls back to ordinary alpha blending. The first bad
    // factor must not hide the message about the second.
    auto* blended = build<CKParticles>(kind("Particles") + dictionary + "<key>blendFuncSource</key><integer>-1</integer>"
                                                                        "<key>blendFuncDestination</key><real>1e20</real></dict>");
    EXPECT_EQ(blended->blendFunc(), engine::BlendFunc::alphaBlend());
    EXPECT_TRUE(log.contains("ParticleSystem: blendFuncDestination 1e20 is not a blend factor"));
}

TEST_F(NodeKinds, SpriteBatchChildrenAreFramesOfItsSheet) {
    addPicture("sheet.png", 40, 20);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the batch reads it.
    std::ofstream(dir_ / "sheet.plist")
        << "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"
           "<key>frame</key><string>{{0,0},{40,40}}</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{40,40}</string></dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
    // The batch is given a bare name, to which the extensions are added: sheet.plist holds the
    // frames, and the failing case below logs nothing.png.
    auto* batch = build<CKSpriteBatch>(kind("SpriteBatch") + "<key>ImageName</key><string>sheet</string>"
        "<key>Node1</key><dict><key>UseBatchNode</key><true/><key>ImageName</key><string>a.png</string></dict>");
    // Has to be fatal, because the next line indexes the first child.
    ASSERT_EQ(batch->childrenCount(), 1u);
    auto* child = dynamic_cast<CKSprite*>(batch->children()[0]);
    ASSERT_NE(child, nullptr);
    // Frame sizes in the plist are pixels: 40 x 40 pixels at two per point make 20 x 20 points.
    EXPECT_EQ(child->contentSize(), (engine::Size{20, 20}));
    EXPECT_EQ(child->texture(), batch->texture());

    LogCapture log;
    // A missing sheet still yields a batch node, which build checks, and the failure is told
    // through the log.
    build<CKSpriteBatch>(kind("SpriteBatch") + "<key>ImageName</key><string>nothing</string>");
    EXPECT_TRUE(log.contains("SpriteBatch: cannot load the picture nothing.png"));
}

TEST_F(NodeKinds, SetTextureByFile) {
    CKSprite* sprite = build<CKSprite>("<key>ImageName</key><string>box.png</string>");
    // A picture that cannot be loaded leaves the old one in place, so the size is still that of
    // box.png.
    sprite->setTextureByFile("missing.png");
    EXPECT_EQ(sprite->contentSize(), (engine::Size{100, 50}));
    sprite->setTextureByFile("other.png");
    EXPECT_EQ(sprite->texture(), engine::TextureCache::shared().addImage("other.png"));
    // The rectangle must follow the new picture. Keeping the old 100 x 50 would reach beyond a
    // picture of 30 x 40.
    EXPECT_EQ(sprite->textureRect(), (engine::Rect{0, 0, 30, 40}));
    // An empty name is reported in a message box, unlike a missing file, and the texture stays as
    // it was.
    sprite->setTextureByFile("");
    ASSERT_EQ(engine::MessageBoxQueue::shared().pending().size(), 1u);
    const engine::MessageBoxRequest& box = *engine::MessageBoxQueue::shared().front();
    EXPECT_EQ(box.title, "Assert error");
    // The text goes on with a line number, which is left out of the comparison so that edits to
    // the source do not break the test.
    EXPECT_NE(box.text.find(" function:setTextureByFile line:"), std::string::npos) << box.text;
    EXPECT_EQ(sprite->texture(), engine::TextureCache::shared().addImage("other.png"));
}

TEST_F(NodeKinds, AnimationsFromNumberedPictures) {
    // The third argument is the number of pictures. Zero gives an animation without frames instead
    // of null.
    engine::Animation* none = NodeServices::createWithFileName("p", 0.1f, 0, 3, true);
    EXPECT_TRUE(none->frames().empty());
    engine::Animation* two = NodeServices::createWithFileName("p", 0.25f, 2, 3, true);
    ASSERT_EQ(two->frames().size(), 2u);
    // Numbering starts at 1, and the frames are kept in the frame cache under the picture's file
    // name.
    EXPECT_EQ(two->frames()[0].get(), engine::SpriteFrameCache::shared().spriteFrameByName("p1.png"));
    EXPECT_EQ(two->frames()[1]->rect(), (engine::Rect{0, 0, 8, 8}));
    EXPECT_EQ(two->delayPerUnit(), 0.25f);
    EXPECT_TRUE(two->restoreOriginalFrame());
    EXPECT_EQ(two->loops(), 1u);  // the loop count argument is not used
    // The cache already holds other pictures, so the growth is compared, not the total. The new
    // name must not be cached yet, or the count would stay the same.
    std::size_t textures = CKTextureCache::getCount();
    addPicture("brand-new.png", 2, 2);
    EXPECT_EQ(CKTextureCache::getCount(), textures + 1);
}

}  // namespace

namespace {

// Descriptions that break the rules build what they can and never crash.
TEST_F(NodeKinds, OddDescriptionsBuildWithoutCrashing) {
    // Mixes entries of the wrong type, numbers too large for their field, pictures that do not
    // exist, containers without usable sub-nodes and a group that is not there. No particular node
    // is expected: a case passes by coming back from the build.
    const std::vector<std::string> odd = {
        "<key>Node1</key><string>not a dictionary</string><key>Node2</key><dict/>",
        "<key>Tag</key><integer>99999999999999999999</integer><key>ZOrder</key><string>-99999999999</string>"
        "<key>Scale</key><real>1e400</real><key>Opacity</key><real>-1e30</real><key>Position</key><string>{,}</string>",
        kind("SpriteItem") + "<key>Node1</key><string>box.png</string>",
        kind("SpriteItem"),
        kind("ToggleItem") + "<key>Node1</key><dict>" + kind("Sprite") + "</dict><key>Tag</key><integer>9997</integer>",
        kind("ToggleItem") + "<key>Node1</key><dict>" + kind("ImageItem") +
            "<key>ImageFile1</key><string>box.png</string></dict><key>Node2</key><dict>" + kind("Layer") + "</dict>",
        kind("ImageItem") + "<key>ImageFile1</key><string>missing.png</string>",
        kind("NumberLabel") + "<key>ImageName</key><string>digits.png</string><key>CharNumber</key><integer>-3</integer>",
        kind("NumberLabel") + "<key>ImageName</key><string>digits.png</string><key>CharNumber</key><integer>100000</integer>",
        kind("Progress") + "<key>Node1</key><dict>" + kind("Node") + "</dict><key>Percentage</key><real>1e9</real>",
        kind("Progress") + "<key>ImageName</key><string>missing.png</string><key>Type</key><string>Radial</string>",
        kind("Particles") + "<key>NumberOfParticles</key><integer>-5</integer><key>ImageName</key><string>missing.png</string>",
        kind("Particles") + "<key>ParticleDictionary</key><string>not a dictionary</string>",
        kind("SpriteBatch") + "<key>ImageName</key><string>missing</string>",
        kind("ColorLayer") + "<key>Color</key><string>1,2</string><key>Size</key><string>-5,-5</string>",
        kind("Sprite") + "<key>UseBatchNode</key><true/><key>ImageName</key><string>no frame</string>"
            "<key>FramesFile</key><string>missing.plist</string><key>AutoExpand</key><true/>",
        kind("Menu") + "<key>Node1</key><dict>" + kind("NodeGroup") + "</dict>",
        "<key>Group</key><string>Nowhere</string>",
    };
    for (const std::string& entries : odd) {
        SCOPED_TRACE(entries);
        auto description = describe(entries);
        // A fresh parent per case keeps one odd description from affecting the next.
        engine::RefPtr<engine::Node> parent = CKNode::createNode();
        NodeDescription::nodeWithDictionary(description.get(), parent.get());
        // The path combines a leading dash, a number too large for a tag and a part that is no
        // number; the lookup must answer null.
        EXPECT_EQ(NodeServices::getChildByTagPath(*parent, "-1-99999999999999-x"), nullptr);
    }
    // One description contains a node group. This fixture has no TearDown to clear the shared
    // registry, so it is emptied here before tests that expect no groups.
    NodeGroup::removeAllGroups();
}

}  // namespace
