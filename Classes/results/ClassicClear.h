// ClassicClear: the level-cleared screen of Classic and Mirror. It turns the
// seconds left into stars and coins, stores them with the passed level,
// announces a mode the season's stars open for the first time, and lets the
// stars fall in one after another with a burst of particles each.
#pragma once

#include <array>

#include "Classes/results/ResultLayer.h"
#include "Classes/rules/Stars.h"
#include "engine/core/Geometry.h"
#include "engine/nodes/particles/ParticleSystem.h"

namespace rules {
struct Mode;
}

class ClassicClear : public ResultLayer {
public:
    CK_DECLARE_CLASS();
    static ClassicClear* createNode() { return createLayer<ClassicClear>(); }
    void initResource() override;
    void followNewShape() override;
    // The lit stars start falling once the screen is fully shown, so the fade in hides none of them.
    void onEnterTransitionDidFinish() override;

    // The next level of the stage, with the same season, stage and mode.
    void menuActionPlay(engine::Ref* sender);
    // Null on the stage's last level, which has no next.
    engine::Node* nextLevelButton() const override { return getChildByTagPath(kNextLevelPath); }
    // Drops the lit star `index` onto `point` after `delay` seconds.
    void addStar(int index, engine::Vec2 point, float delay);
    // The landing of a star: its particles burst and it dings. `boxedIndex` is a BoxedInt.
    void effectStar(engine::Node* star, engine::Ref* boxedIndex);

protected:
    ClassicClear() = default;
    friend class CKLayer;

private:
    static constexpr const char* kNextLevelPath = "4-3";

    void keepCoinBesideBalance();
    void wireNextLevel(int level);
    void centreButtonRow();
    void showUnlitStars();
    void showAnnouncement();

    std::array<engine::RefPtr<engine::ParticleSystem>, rules::kMaxStarsPerLevel> starParticles_;
    std::array<engine::Vec2, rules::kMaxStarsPerLevel> starPlaces_{};  // each star's place at the shape it was last laid out for
    int coinSkillLevel_ = 0;
    int starsToDrop_ = 0;  // lit stars still to start falling
    int lastStar_ = -1;    // the star whose landing shows the announcement
    const rules::Mode* announcement_ = nullptr;  // the mode this clear opened, announced once the stars have landed
};
