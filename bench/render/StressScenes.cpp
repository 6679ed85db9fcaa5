/*
 * Builds the node trees and their textures from plain arithmetic on indices, so sprite positions,
 * angles and pixels come out the same on each run. `spriteField` draws many sprites from one
 * texture passed in by the caller, while `playLikeScene` makes its own textures through
 * `makePicture` and mixes node types. Both return a counted reference to the root, with the rest
 * of the tree attached below it.
 */
#include "bench/render/StressScenes.h"

#include <utility>

#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/particles/ParticleSystem.h"
#include "engine/nodes/primitives/Primitives.h"
#include "engine/nodes/progress/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/sprite/Sprite.h"

namespace stress {

using namespace engine;

RefPtr<Texture> makePicture(int width, int height, bool roundAlpha) {
    // The cast comes first so the product is worked out in `size_t` rather than `int`.
    std::vector<uint8_t> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            // The lowest bit flips with each step in x, so horizontal neighbours always differ in
            // blue.
            p[2] = uint8_t((x ^ y) & 0xFF);
            // Offsets run from the picture's middle to pixel centres, in units of its size. The
            // limit 0.25 is the radius 0.5 squared, so the disc touches all four edges. At 16 x 16
            // a corner pixel gives about 0.44 and turns transparent.
            float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            p[3] = roundAlpha ? uint8_t(dx * dx + dy * dy < 0.25f ? 255 : 0) : 255;
        }
    return Texture::fromPixels(width, height, std::move(rgba));
}

// Keeps x in 8..559 and y in 8..311. Sprite 15 gets x = 8 + 555 % 552 = 11 and y = 8 + 795 % 304 =
// 195. The steps share no factor with their ranges, so a place first recurs after 20976 sprites.
Vec2 spritePosition(int i) { return {float(8 + (i * 37) % 552), float(8 + (i * 53) % 304)}; }

RefPtr<Node> spriteField(Texture* texture, SpriteLayout layout, int count) {
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(spritePosition(i));
        // Angles run from 5 to 94 degrees, then repeat, so even sprite 0 is turned.
        if (layout == SpriteLayout::Rotated) sprite->setRotation(float(i % 90) + 5);
        if (layout == SpriteLayout::Scaled) sprite->setScale(kScaledSpriteScale);
        root->addChild(sprite);
    }
    return root;
}

RefPtr<Node> playLikeScene() {
    RefPtr<Node> scene = Scene::create();
    scene->addChild(LayerColor::create({129, 14, 12, 255}));
    RefPtr<Texture> bar = makePicture(1136, 80, false);
    for (float y : {20.0f, 300.0f}) {
        Sprite* sprite = Sprite::createWithTexture(bar.get());
        sprite->setPosition({284, y});
        scene->addChild(sprite);
    }
    // Equal pixels, but two separate texture objects.
    RefPtr<Texture> left = makePicture(400, 480, false), right = makePicture(400, 480, false);
    for (auto [texture, x] : {std::pair{left.get(), 142.0f}, std::pair{right.get(), 426.0f}}) {
        Sprite* picture = Sprite::createWithTexture(texture);
        picture->setPosition({x, 160});
        scene->addChild(picture);
    }
    for (int i = 0; i < 10; ++i) {
        Sprite* patch = Sprite::createWithTexture(left.get(), Rect{float(10 + 17 * i), float(20 + 19 * i), 30, 30});
        patch->setPosition({float(350 + 14 * i), float(80 + 15 * i)});
        scene->addChild(patch);
    }
    ProgressTimer* timeBar = ProgressTimer::create(Sprite::createWithTexture(makePicture(20, 440, false).get()));
    timeBar->setType(ProgressTimerType::Bar);
    timeBar->setMidpoint({0, 1});
    timeBar->setBarChangeRate({0, 1});
    timeBar->setPercentage(40);
    timeBar->setPosition({284, 160});
    scene->addChild(timeBar);
    RefPtr<Texture> digits = makePicture(200, 24, false);
    const char* texts[] = {"180", "12", "0300", "5"};
    for (int i = 0; i < 4; ++i) {
        LabelAtlas* label = LabelAtlas::create(texts[i], digits.get(), 10, 12, '0');
        label->setPosition({float(20 + 130 * i), 295});
        scene->addChild(label);
    }
    DrawNode* marks = DrawNode::create();
    // Squares 30 wide stand 20 apart, so neighbours overlap by 10.
    for (int i = 0; i < 5; ++i)
        marks->drawPolygonOutline({{float(330 + 20 * i), 60}, {float(360 + 20 * i), 60}, {float(360 + 20 * i), 90},
                                   {float(330 + 20 * i), 90}}, 1.9f, {255, 0, 0, 255});
    scene->addChild(marks);
    ParticleSystem* sparkle = ParticleSystem::createWithTotalParticles(20);
    sparkle->setTexture(makePicture(16, 16, true).get());
    auto& settings = sparkle->settings();
    settings.life = 1;
    settings.emissionRate = 20;
    settings.speed = 30;
    settings.angleVariance = 180;
    settings.startSize = 10;
    sparkle->setBlendAdditive(true);
    sparkle->setPosition({426, 160});
    // Ninety steps make 1.5 seconds, longer than the one-second life. The scene is therefore
    // handed over with emission well under way instead of starting empty.
    for (int frame = 0; frame < 90; ++frame) sparkle->update(1.0f / 60);
    scene->addChild(sparkle);
    return scene;
}

}  // namespace stress
