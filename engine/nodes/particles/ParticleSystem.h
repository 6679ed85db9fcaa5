// A particle emitter read from the common particle property-list format (the
// keys particle designers write: maxParticles, particleLifespan, speed, angle,
// gravityx, startColorRed, emitterType, maxRadius, textureFileName, ...) or
// set up in code from a particle count and a texture.
//
// Two emitter modes: gravity (particles leave at a speed and angle and
// accelerate by gravity, radial and tangential acceleration) and radius
// (particles circle the source, their radius moving from start to end). The
// emission rate is maxParticles / particleLifespan. The system runs on its own
// per-frame update (priority 1), scheduled at creation; it can be unscheduled
// and scheduled again. Randomness comes from the system's own generator with a
// fixed seed, so runs are repeatable and the game's random sequences are not
// disturbed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

enum class EmitterMode { Gravity = 0, Radius = 1 };
// Free: particles stay where they were emitted when the emitter moves.
// Relative: they follow the emitter's parent. Grouped: they follow the emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSameSizeAsStart = -1;
    static constexpr float kStartRadiusEqualToEnd = -1;
    // The most particles one system holds; a file or description asking for
    // more is held to this with a log line (ten thousand quads already cost
    // more than a frame on the software renderer).
    static constexpr unsigned kMaxParticles = 10000;

    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithDictionary(const Dictionary& dictionary, const std::string& directory = {});
    static ParticleSystem* createWithTotalParticles(unsigned count);
    bool initWithFile(const std::string& plistFile);
    // `directory` is where a textureFileName is looked up first.
    bool initWithDictionary(const Dictionary& dictionary, const std::string& directory = {});
    using Node::initWithDictionary;  // the description hook stays callable beside it
    bool initWithTotalParticles(unsigned count);

    // ----- running
    void update(float dt) override;
    void stopSystem();   // stops emitting; living particles run on
    void resetSystem();  // emits again from the start, dropping living particles
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= totalParticles_; }
    std::size_t particleCount() const { return particles_.size(); }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }

    // ----- appearance
    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    bool isBlendAdditive() const { return blend_ == BlendFunc::additive(); }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendFunc::additive() : BlendFunc::alphaBlend(); }
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

    // ----- emitter settings (public fields of the emitter, as files set them)
    struct Settings {
        EmitterMode mode = EmitterMode::Gravity;
        ParticlePositionType positionType = ParticlePositionType::Free;
        float duration = kDurationInfinity;
        float emissionRate = 0;  // particles per second
        Vec2 sourcePosition, positionVariance;
        float life = 1, lifeVariance = 0;
        float angle = 90, angleVariance = 0;
        float startSize = 8, startSizeVariance = 0, endSize = kSameSizeAsStart, endSizeVariance = 0;
        float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
        Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
        Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
        // gravity mode
        Vec2 gravity;
        float speed = 0, speedVariance = 0;
        float radialAccel = 0, radialAccelVariance = 0, tangentialAccel = 0, tangentialAccelVariance = 0;
        // radius mode
        float startRadius = 0, startRadiusVariance = 0, endRadius = 0, endRadiusVariance = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    };
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    unsigned totalParticles() const { return totalParticles_; }
    void setTotalParticles(unsigned count);  // held to kMaxParticles
    float elapsed() const { return elapsed_; }

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position, startPosition;
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation, timeToLive;
        // gravity mode
        Vec2 direction;
        float radialAccel, tangentialAccel;
        // radius mode
        float angle, degreesPerSecond, radius, deltaRadius;
    };

    void addParticle();
    void initParticle(Particle& particle);
    void advance(Particle& particle, float dt) const;
    float randomMinus1To1();
    bool loadTexture(const Dictionary& dictionary, const std::string& directory);
    Vec2 emitterOrigin() const;

    Settings settings_;
    unsigned totalParticles_ = 0;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
    RefPtr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

}  // namespace engine
