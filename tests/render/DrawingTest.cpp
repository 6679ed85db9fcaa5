// Sprites, batches, labels, primitives and progress timers, checked on the
// software renderer's pixels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <memory>

#include "tests/render/RenderFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/primitives/Primitives.h"
#include "engine/nodes/progress/ProgressTimer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/nodes/sprite/SpriteBatchNode.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

namespace rendertest {
namespace {

using namespace engine;

// 32 x 32 pixels: red top-left, green top-right, blue bottom-left, white bottom-right.
Color4B quadrant(int x, int y) {
    // Here y counts down from the top row, while at() counts up from the bottom, so the red
    // quadrant is later looked for at the higher y.
    if (y < 16) return x < 16 ? kRed : kGreen;
    return x < 16 ? kBlue : kWhite;
}

class DrawingTest : public RenderFixture {};

// A black PNG of one bit per pixel: a few kilobytes even when it describes
// gigabytes of decoded pixels.
std::string blankPng(uint32_t width, uint32_t height) {
    // PNG stores its integers with the highest byte first: 288 (0x120) becomes 00 00 01 20.
    auto bigEndian = [](std::string& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out += char(value >> shift);
    };
    // Writes one PNG chunk: length, type, body, checksum. The length counts the body alone, but
    // the CRC covers type and body together, which is why the two are joined first.
    auto chunk = [&](std::string& out, const char* type, const std::string& body) {
        bigEndian(out, uint32_t(body.size()));
        std::string typed = type + body;
        out += typed;
        bigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    };
    std::string header;
    bigEndian(header, width);
    bigEndian(header, height);
    // The explicit length of 5 is needed because the zero bytes would otherwise end the string
    // after its first character.
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1-bit greyscale, no interlace
    // Each row is one filter byte plus its bits rounded up to whole bytes. A width of 16000 takes
    // 1 + 2000 bytes, so 16000 rows make 32,016,000 bytes, all zero: no filter, black pixels.
    const std::string rows(std::size_t(height) * (1 + (width + 7) / 8), '\0');
    std::string packed(compressBound(uLong(rows.size())), '\0');
    // packedSize goes in as the room available and comes out as the length used. compressBound
    // gives the worst case, so compress2 can't run out of room, and the resize below cuts off the
    // unused tail.
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
              uLong(rows.size()), 9);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

struct FlipCase {
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(DrawingTest, SpriteIsPlacedByItsAnchorAndFlips) {
    writePicture("quad.png", 32, 32, quadrant);
    const FlipCase cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        RefPtr<Sprite> sprite = Sprite::create("quad.png");
        ASSERT_TRUE(sprite);
        // 32 pixels make 16 points: the tests draw at two pixels to a point, so picture sizes are
        // in pixels and positions in points.
        EXPECT_EQ(sprite->contentSize(), (Size{16, 16}));
        sprite->setPosition({100, 100});  // centred: covers 92..108 in both axes
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        draw(sprite.get());
        // The four samples lie one point inside each corner, so a wrong flip on either axis puts
        // another quadrant's colour there.
        EXPECT_TRUE(near(at(93, 107), c.topLeft));
        EXPECT_TRUE(near(at(107, 107), c.topRight));
        EXPECT_TRUE(near(at(93, 93), c.bottomLeft));
        EXPECT_TRUE(near(at(107, 93), c.bottomRight));
        // Half a point is one pixel, so this and the next check catch a sprite drawn a single
        // pixel too wide or out of place.
        EXPECT_TRUE(near(at(91.5f, 100), kBlack));
        EXPECT_TRUE(near(at(108.5f, 100), kBlack));
    }
}

TEST_F(DrawingTest, RotatedAndScaledSpritesCoverTheirArea) {
    writeSolidPicture("white.png", 40, 40, kWhite);  // 20 x 20 points
    struct Case { float rotation, scale; Vec2 inside, outside; };
    // The sprite reaches 10 points from its centre to each side and about 14.1 to each corner.
    // Turned by 45 degrees, a corner points straight up, so 13 points above the centre is inside,
    // while (109, 109), about 12.7 points out along the diagonal, is past the side at 10.
    const Case cases[] = {
        {45, 1, {100, 113}, {109, 109}},   // a diamond: the old corners are empty
        {90, 1.5f, {114, 114}, {116, 100}},  // 30 x 30 points
        {30, 0.5f, {100, 104}, {105, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        RefPtr<Sprite> sprite = Sprite::create("white.png");
        sprite->setPosition({100, 100});
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scale);
        draw(sprite.get());
        EXPECT_TRUE(near(at(c.inside.x, c.inside.y), kWhite));
        EXPECT_TRUE(near(at(c.outside.x, c.outside.y), kBlack));
        // The two samples can't show gaps or doubled edges, so the lit pixels are counted as well
        // and compared with the exact area.
        long lit = 0;
        for (int y = 0; y < renderer.height(); ++y)
            for (int x = 0; x < renderer.width(); ++x) lit += renderer.pixel(x, y).r > 127;
        const double area = 40.0 * 40 * c.scale * c.scale;  // pixels
        // Turned edges cut through pixels, so the count may differ a little. At scale 1.5 the area
        // is 3600 pixels and the allowance 116; at 0.5 it is 400 and 20, where the fixed 8 matters
        // more.
        EXPECT_NEAR(double(lit), area, area * 0.03 + 8);
    }
}

// A description can scale or place a node absurdly far; nothing overflows in
// the rasteriser. (A rotated edge of 1e30 points is past float precision:
// whether it covers the window is not asked.)
TEST_F(DrawingTest, SpritesScaledOrPlacedAbsurdlyFarDrawSafely) {
    writeSolidPicture("white.png", 40, 40, kWhite);
    struct Case { float scale, rotation; Vec2 position; bool covers; };
    // Only the first case has a pixel to check: unrotated and centred near the window, it must
    // cover it all. The others pass if draw() returns, with a huge offset, a NaN position or an
    // infinite scale.
    for (Case c : {Case{8.9e25f, 0, {100, 100}, true}, {1e30f, 30, {100, 100}, false}, {1, 0, {1e30f, -1e30f}, false},
                   {1, 0, {NAN, 100}, false}, {INFINITY, 0, {100, 100}, false}}) {
        SCOPED_TRACE(c.scale);
        RefPtr<Sprite> sprite = Sprite::create("white.png");
        sprite->setPosition(c.position);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scale);
        draw(sprite.get());
        if (c.covers) {
            EXPECT_TRUE(near(at(284, 160), kWhite));
        }
    }
}

TEST_F(DrawingTest, SpriteCutFromPictureUsesTopLeftRectangle) {
    writePicture("quad.png", 32, 32, quadrant);
    // Points (8, 0, 8, 8) are the top-right 16 x 16 pixels: green.
    RefPtr<Sprite> sprite = Sprite::create("quad.png", Rect{8, 0, 8, 8});
    ASSERT_TRUE(sprite);
    // With the anchor at the bottom-left corner the 8 x 8 cut covers 10..18 on both axes. Drawn
    // whole, the picture would reach 26 and also colour the last sample at x 19.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({10, 10});
    draw(sprite.get());
    EXPECT_TRUE(near(at(11, 11), kGreen));
    EXPECT_TRUE(near(at(17, 17), kGreen));
    EXPECT_TRUE(near(at(19, 11), kBlack));
}

// What shows of a picture with a clear margin: 40 x 20 pixels (20 x 10
// points), opaque from pixel 8 to 31 across and 4 to 15 down.
TEST_F(DrawingTest, ASpritesInkBoxLeavesOutItsClearMargin) {
    writePicture("margin.png", 40, 20, [](int x, int y) {
        return x >= 8 && x < 32 && y >= 4 && y < 16 ? kWhite : Color4B{0, 0, 0, 0};
    });
    writePicture("clear.png", 8, 8, [](int, int) { return Color4B{0, 0, 0, 0}; });
    RefPtr<Sprite> margin = Sprite::create("margin.png");
    RefPtr<Sprite> clear = Sprite::create("clear.png");
    ASSERT_TRUE(margin && clear);
    // Pixels 8..31 across become points 4..16. The 4 clear rows below the ink become 2 points, and
    // its 12 rows become a height of 6.
    EXPECT_EQ(margin->inkBox(), (Rect{4, 2, 12, 6}));  // bottom-left origin, in points
    EXPECT_EQ(clear->inkBox(), (Rect{0, 0, 4, 4})) << "nothing shows: the whole box";
    margin->setFlipX(true);
    // The same picture without the flip gave the smaller box just above, so code that relies on a
    // tight box must not count on one for flipped sprites.
    EXPECT_EQ(margin->inkBox(), (Rect{0, 0, 20, 10})) << "flipped: the whole box";
}

// Expected values are worked out in 8 bits per channel and compared through near().
struct BlendCase {
    const char* name;
    BlendFunc blend;
    uint8_t opacity;
    Color4B expected;  // of (200, 50, 0) drawn over (100, 100, 100)
};

TEST_F(DrawingTest, OpacityAndBlendFactors) {
    writeSolidPicture("orange.png", 16, 16, {200, 50, 0, 255});
    // Alpha at 128 mixes about half of each: (200 + 100) / 2 = 150. Additive sums and stops at
    // 255, so 200 + 100 gives 255, and at half opacity 100 + 100 gives 200. Multiply gives 200 x
    // 100 / 255 = 78. With factors one and zero the opacity of 128 leaves the colour as it is,
    // since neither factor uses alpha.
    const BlendCase cases[] = {
        {"alpha, opaque", BlendFunc::alphaBlend(), 255, {200, 50, 0, 255}},
        {"alpha, half", BlendFunc::alphaBlend(), 128, {150, 75, 50, 255}},
        {"additive, opaque", BlendFunc::additive(), 255, {255, 150, 100, 255}},
        {"additive, half", BlendFunc::additive(), 128, {200, 125, 100, 255}},
        {"one, one", {1, 1}, 255, {255, 150, 100, 255}},
        {"multiply (dst colour, zero)", {0x0306, 0}, 255, {78, 20, 0, 255}},
        {"one, zero replaces", {1, 0}, 128, {200, 50, 0, 255}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The grey layer is the sprite's parent so that it is drawn first and gives the blend a
        // known colour to work on.
        RefPtr<LayerColor> background = LayerColor::create({100, 100, 100, 255});
        Sprite* sprite = Sprite::create("orange.png");
        sprite->setPosition({50, 50});
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        background->addChild(sprite);
        draw(background.get());
        EXPECT_TRUE(near(at(50, 50), c.expected));
        // The sprite covers 46..54, so this point must keep the plain background whatever blend is
        // set.
        EXPECT_TRUE(near(at(70, 70), {100, 100, 100, 255}));
    }
}

TEST_F(DrawingTest, OpacityAndColourCascadeFromParents) {
    writeSolidPicture("white.png", 16, 16, kWhite);
    RefPtr<Node> parent = Node::create();
    parent->setOpacity(128);
    Sprite* sprite = Sprite::create("white.png");
    sprite->setColor({255, 0, 0});
    sprite->setPosition({50, 50});
    parent->addChild(sprite);
    draw(parent.get());
    // White tinted red gives 255, and the parent's opacity of 128 brings that to 128 over black.
    // The sprite's own opacity is never set, so the dimming can only come from the parent.
    EXPECT_TRUE(near(at(50, 50), {128, 0, 0, 255}));
}

TEST_F(DrawingTest, BatchChildrenDrawTheirFramesInOneCommand) {
    writePicture("sheet.png", 64, 32, [](int x, int y) {
        if (x < 32) return kRed;
        // The arrow frame is stored turned on its side: yellow above cyan here, yellow to the left
        // of cyan once it is drawn upright.
        if (x >= 40 && x < 48 && y < 16) return y < 8 ? kYellow : kCyan;
        return x < 48 && y >= 16 ? kBlue : Color4B{0, 0, 0, 0};
    });
    copyData("sheet_format2.plist");
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet_format2.plist"));
    // Room for two is asked for and three children are added, so the batch has to grow; the
    // capacity check below depends on this.
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("sheet.png", 2);
    ASSERT_TRUE(batch);
    const char* names[] = {"red.png", "arrow.png", "blue_trimmed.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* child = Sprite::createWithSpriteFrameName(names[i]);
        ASSERT_TRUE(child) << names[i];
        child->setPosition({50.0f + 40 * i, 50});
        batch->addChild(child);
    }
    EXPECT_GE(batch->capacity(), 3u);
    // A sprite of another picture is refused.
    writeSolidPicture("other.png", 8, 8, kWhite);
    batch->addChild(Sprite::create("other.png"));
    // The count stays at 3, so the refused sprite didn't become a child. Children of a batch must
    // share its picture, because they are drawn with it in one command.
    EXPECT_EQ(batch->childrenCount(), 3u);

    draw(batch.get());
    // Three sprites must give a single command; one for each child would lose the point of
    // batching.
    EXPECT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(near(at(50, 50), kRed));
    EXPECT_TRUE(near(at(88, 50), kYellow));  // the rotated frame shows upright: yellow left
    EXPECT_TRUE(near(at(92, 50), kCyan));
    // The trimmed frame: 8 x 8 points inside 16 x 16, offset (2, -2) from the centre.
    EXPECT_TRUE(near(at(132, 48), kBlue));
    // The untrimmed box spans 122..138 across, but the trimmed part only 128..136. This point is
    // inside the first and outside the second, so it shows black only if the trim offset is
    // applied.
    EXPECT_TRUE(near(at(124, 52), kBlack));
}

TEST_F(DrawingTest, LabelDrawsOneCellPerCharacter) {
    // Ten 8 x 12-pixel cells, digit d coloured (25 d, 255 - 25 d, 0).
    writePicture("digits.png", 80, 12, [](int x, int) {
        // Integer division gives the cell: pixels 24..31 are digit 3, coloured (75, 180, 0). The
        // largest value, 25 x 9 = 225, still fits in a byte.
        const int d = x / 8;
        return Color4B{uint8_t(25 * d), uint8_t(255 - 25 * d), 0, 255};
    });
    RefPtr<LabelAtlas> label = LabelAtlas::create("0312", "digits.png", 4, 6, '0');
    ASSERT_TRUE(label);
    // Four characters of 4 x 6 points each.
    EXPECT_EQ(label->contentSize(), (Size{16, 6}));
    label->setPosition({20, 20});
    draw(label.get());
    // The string again as numbers. Each sample sits in the middle of its cell: the first covers x
    // 20..24 and is read at 22.
    const int digits[] = {0, 3, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(at(22.0f + 4 * i, 23), {uint8_t(25 * digits[i]), uint8_t(255 - 25 * digits[i]), 0, 255})) << i;

    // A character outside the map leaves its cell empty.
    label->setString("1:9");
    // The colon follows '9' in character order, so it would be an eleventh cell in a ten-cell
    // picture. It still takes up its width, and the 9 after it stays in the third place.
    EXPECT_EQ(label->contentSize(), (Size{12, 6}));
    draw(label.get());
    EXPECT_TRUE(near(at(22, 23), {25, 230, 0, 255}));
    EXPECT_TRUE(near(at(26, 23), kBlack));
    EXPECT_TRUE(near(at(30, 23), {225, 30, 0, 255}));
}

TEST_F(DrawingTest, ClosedPolygonOutlineHasWidthAndNoFill) {
    RefPtr<DrawNode> node = DrawNode::create();
    node->drawPolygonOutline({{50, 50}, {150, 50}, {150, 100}, {50, 100}}, 2, kRed);
    draw(node.get());
    // The red samples are within half a point of the line and include two corners, where joined
    // sides could leave a gap. The black ones below are at least 2.5 points away, on both sides of
    // the outline.
    for (Vec2 onEdge : {Vec2{100, 50.5f}, Vec2{100, 99.5f}, Vec2{50.5f, 75}, Vec2{149.5f, 75}, Vec2{50, 50}, Vec2{150, 100}})
        EXPECT_TRUE(near(at(onEdge.x, onEdge.y), kRed)) << onEdge.x << "," << onEdge.y;
    for (Vec2 off : {Vec2{100, 75}, Vec2{100, 47}, Vec2{153, 75}, Vec2{52.5f, 75}})
        EXPECT_TRUE(near(at(off.x, off.y), kBlack)) << off.x << "," << off.y;
}

TEST_F(DrawingTest, BarFillsDownFromItsTopEdge) {
    writeSolidPicture("bar.png", 40, 80, kWhite);  // 20 x 40 points
    RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::create("bar.png"));
    ASSERT_TRUE(bar);
    bar->setType(ProgressTimerType::Bar);
    // A midpoint y of 1 fixes the top edge, and a change rate of (0, 1) lets only the height
    // follow the percentage. At 25 the bar shows 10 of its 40 points, y 110..120, hence the
    // samples at 111 and 109.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({0, 1});
    bar->setPosition({100, 100});  // covers y 80..120
    bar->setPercentage(25);
    draw(bar.get());
    EXPECT_TRUE(near(at(100, 119), kWhite));
    EXPECT_TRUE(near(at(100, 111), kWhite));
    EXPECT_TRUE(near(at(100, 109), kBlack));
    EXPECT_TRUE(near(at(100, 82), kBlack));

    // The progress action drives it: halfway through 0 -> 100 shows the top half.
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(bar.get());
    Director::shared().runWithScene(scene.get());
    bar->runAction(ProgressFromTo::create(1, 0, 100));
    for (int frame = 0; frame < 30; ++frame) Director::shared().step(1.0f / 60);
    // Thirty frames of 1/60 s are half of the one-second action. A frame moves it by about 1.67,
    // so the tolerance of 1 fails if a single frame is lost or counted twice.
    EXPECT_NEAR(bar->percentage(), 50, 1);
    draw(scene.get());
    EXPECT_TRUE(near(at(100, 102), kWhite));
    EXPECT_TRUE(near(at(100, 98), kBlack));
}

TEST_F(DrawingTest, RadialAtQuarterShowsTheTopRightQuadrant) {
    writeSolidPicture("disc.png", 40, 40, kWhite);
    RefPtr<ProgressTimer> radial = ProgressTimer::create(Sprite::create("disc.png"));
    ASSERT_TRUE(radial);
    // The type is not set here, so this pins radial as the default; the bar test has to choose its
    // own.
    EXPECT_EQ(radial->type(), ProgressTimerType::Radial);
    radial->setPosition({100, 100});  // covers 90..110
    // A quarter is 90 degrees clockwise from the top, so just the top-right quadrant is lit and
    // the other three samples stay black.
    radial->setPercentage(25);
    draw(radial.get());
    EXPECT_TRUE(near(at(105, 105), kWhite));
    EXPECT_TRUE(near(at(109, 91), kBlack));
    EXPECT_TRUE(near(at(95, 95), kBlack));
    EXPECT_TRUE(near(at(95, 105), kBlack));

    // 62.5 percent is 225 degrees. The sample at (92, 91) lies at about 222, just inside the
    // sweep, and (95, 105) at 315, well beyond it.
    radial->setPercentage(62.5f);  // clockwise through the bottom, past the bottom-left corner
    draw(radial.get());
    EXPECT_TRUE(near(at(105, 95), kWhite));
    EXPECT_TRUE(near(at(92, 91), kWhite));
    EXPECT_TRUE(near(at(95, 105), kBlack));
}

// A picture larger than the bound on either side is refused from its header,
// before anything is decoded, with the log line of any picture that cannot load.
TEST_F(DrawingTest, PicturesAboveTheSizeBoundAreRefusedUndecoded) {
    const int side = Texture::kMaxPictureSide;
    struct Case { uint32_t width, height; bool loads; };
    // The bound itself must load and one pixel more must not, tried on each side in turn. The last
    // case is over on both sides and would decode to about 1 GB at four bytes a pixel.
    for (Case c : {Case{uint32_t(side), 2, true}, {2, uint32_t(side), true}, {uint32_t(side) + 1, 2, false},
                   {2, uint32_t(side) + 1, false}, {16000, 16000, false}}) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        std::ofstream(resources / name, std::ios::binary) << blankPng(c.width, c.height);
        auto log = std::make_unique<LogCapture>();
        Texture* texture = TextureCache::shared().addImage(name);
        // The lines are copied out because the capture is destroyed before the checks read them.
        const std::vector<std::string> lines = log->lines();
        log.reset();
        EXPECT_EQ(texture != nullptr, c.loads) << name;
        if (c.loads) {
            EXPECT_EQ(texture->pixelWidth(), int(c.width));
            EXPECT_TRUE(lines.empty());
        } else {
            // Comparing the whole list also proves that a refused picture logs one line and no
            // more.
            EXPECT_EQ(lines, std::vector<std::string>{"TextureCache: cannot load picture " + name});
        }
    }
}

TEST_F(DrawingTest, TextureCacheKeysByPathAndLogsMissingPicturesOnce) {
    auto log = std::make_unique<LogCapture>();
    TextureCache& cache = TextureCache::shared();
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(cache.addImage(resources.string() + "/"), nullptr);  // a folder, named by its full path
    const std::vector<std::string> lines = log->lines();
    log.reset();
    // Three failed loads give two lines: the sprite's request for missing.png comes second and is
    // not reported again, while the folder is a new name.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("missing.png"), std::string::npos);
    EXPECT_EQ(lines[1], "TextureCache: cannot load picture " + resources.string() + "/");

    writeSolidPicture("a.png", 4, 4, kRed);
    Texture* a = cache.addImage("a.png");
    ASSERT_TRUE(a);
    // The short name and the full path lead to the same file, so they must share one texture and
    // one cache entry.
    EXPECT_EQ(cache.addImage((resources / "a.png").string()), a);
    EXPECT_EQ(cache.count(), 1u);

    // Reloading takes the file's new pixels, in the same texture.
    writeSolidPicture("a.png", 4, 4, kBlue);
    cache.reloadAllTextures();
    // The pointer was taken before the reload. Sprites hold such pointers, so a reload must change
    // the texture in place rather than replace it.
    EXPECT_EQ(a->pixelAt(0, 0), kBlue);

    // This reference is what makes a.png count as used; b.png has no holder, so the purge drops it
    // alone.
    RefPtr<Texture> held = a;
    writeSolidPicture("b.png", 4, 4, kRed);
    cache.addImage("b.png");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.textureForKey("a.png"), a);
}

// Where a name was found is remembered while the texture is cached: a cached
// picture comes back even once its file is gone, until the search changes.
TEST_F(DrawingTest, TextureCacheRemembersWhereCachedPicturesWereFound) {
    TextureCache& cache = TextureCache::shared();
    writeSolidPicture("a.png", 4, 4, kRed);
    Texture* a = cache.addImage("a.png");
    ASSERT_TRUE(a);
    std::filesystem::remove(resources / "a.png");
    // The file is already gone, so only the remembered location and the cached texture can answer.
    EXPECT_EQ(cache.addImage("a.png"), a);

    // Setting the search roots makes the cache forget where names were found, so the next request
    // looks for the file again and fails.
    FileUtils::shared().setSearchRoots({resources});
    LogCapture log;
    EXPECT_EQ(cache.addImage("a.png"), nullptr);
    EXPECT_TRUE(log.anyContains("cannot load picture a.png"));
}

// The purge still empties the cache, but a small picture it drops a second
// time keeps its pixels, and the next load takes them without decoding.
TEST_F(DrawingTest, PicturesThePurgeDropsTwiceComeBackDecoded) {
    TextureCache& cache = TextureCache::shared();
    const int bigSide = 400;  // 400 x 400 x 4 bytes: above the bound for a kept picture
    // 400 x 400 x 4 is 640,000 bytes. If the bound is ever raised past that, the build stops here
    // instead of the test quietly checking two small pictures.
    static_assert(std::size_t(bigSide) * bigSide * 4 > TextureCache::kKeptPictureBytes);
    writeSolidPicture("small.png", 4, 4, kRed);
    writeSolidPicture("big.png", bigSide, bigSide, kRed);
    // Nothing holds the textures that addImage returns, so the purge finds both unused and must
    // empty the cache each round.
    auto loadAndPurge = [&] {
        for (const char* name : {"small.png", "big.png"}) ASSERT_TRUE(cache.addImage(name)) << name;
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.count(), 0u);
    };
    loadAndPurge();
    EXPECT_EQ(cache.keptBytes(), 0u);  // dropped once: it may never come back
    loadAndPurge();
    // Only the small picture is kept, 4 x 4 pixels of 4 bytes, or 64 in all; the big one was
    // dropped twice too and adds nothing.
    EXPECT_EQ(cache.keptBytes(), 4u * 4 * 4);

    // Changed files show that only the small picture comes from its kept pixels.
    writeSolidPicture("small.png", 4, 4, kBlue);
    writeSolidPicture("big.png", bigSide, bigSide, kBlue);
    // The file is blue by now, so red can only come from the kept pixels, while the big picture,
    // which kept none, is read again and shows blue.
    EXPECT_EQ(cache.addImage("small.png")->pixelAt(0, 0), kRed);
    EXPECT_EQ(cache.addImage("big.png")->pixelAt(0, 0), kBlue);
    EXPECT_TRUE(cache.addImage("small.png")->isFileBacked());

    // Reloading takes the file's pixels for the kept copy too; dropping all lets them go.
    cache.reloadAllTextures();
    // The purge takes the texture out of the cache, so the next request can't be answered by it;
    // blue then shows that no old red pixels were left behind.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.addImage("small.png")->pixelAt(0, 0), kBlue);
    cache.removeAllTextures();
    EXPECT_EQ(cache.keptBytes(), 0u);
}

TEST_F(DrawingTest, PreloadCachesEveryPictureThatLoadsAndLeavesFailuresToAddImage) {
    TextureCache& cache = TextureCache::shared();
    const Color4B colors[] = {kRed, kGreen, kBlue, kWhite, kYellow, kCyan};
    std::vector<std::string> names;
    // Width and colour both differ from picture to picture, so a texture stored under the wrong
    // name is noticed below.
    for (std::size_t i = 0; i < std::size(colors); ++i)
        names.push_back(writeSolidPicture("p" + std::to_string(i) + ".png", 8 + int(i), 8, colors[i]));
    names.push_back("p0.png");  // named twice
    names.push_back("missing.png");
    std::ofstream(resources / "broken.png", std::ios::binary) << "not a picture";
    names.push_back("broken.png");
    {
        // The inner scope ends this capture before the later one starts. Preloading must stay
        // silent even about the two names that can't load.
        LogCapture log;
        cache.preload(names);
        EXPECT_TRUE(log.lines().empty());
    }
    // Nine names give six entries: the repeated p0.png shares one, and the missing and broken
    // files leave none.
    EXPECT_EQ(cache.count(), std::size(colors));
    for (std::size_t i = 0; i < std::size(colors); ++i) {
        Texture* texture = cache.textureForKey(names[i]);
        ASSERT_TRUE(texture) << names[i];
        EXPECT_EQ(texture->pixelWidth(), 8 + int(i));
        EXPECT_EQ(texture->pixelAt(3, 3), colors[i]) << names[i];
        // A later request must return the preloaded texture itself, not a second copy.
        EXPECT_EQ(cache.addImage(names[i]), texture);
    }
    LogCapture log;
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    // Each failure is reported now, once. Had preload marked the names as already reported, these
    // lines would be lost.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace rendertest
