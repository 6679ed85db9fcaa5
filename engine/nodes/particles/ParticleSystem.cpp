/*
 * Emits, moves and draws short-lived textured squares, set up from a property list or just a
 * particle count. The dictionary values go into settings_, from which initParticle gives each new
 * particle randomised start values and rates of change per second. update then emits new
 * particles, ages and advances all of them and drops the dead ones, and draw turns the survivors
 * into quads. Positions are kept relative to where the emitter was at birth, and draw corrects for
 * its movement since.
 */
#include "engine/nodes/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/Inflate.h"
#include "engine/core/NumberCast.h"
#include "engine/plist/Plist.h"
#include "engine/render/TextureCache.h"
#include "engine/plist/PlistFields.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

using plistfields::number;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr uint32_t kGlOne = 1, kGlSrcAlpha = 0x0302, kGlOneMinusSrcAlpha = 0x0303;

// Gathers four 6-bit values into 24 bits, then writes three bytes. Accepts both the standard and
// the URL alphabet; other characters, such as line breaks and the '=' padding, are skipped.
std::string base64Decode(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+' || c == '-') return 62;
        if (c == '/' || c == '_') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) continue;
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out.push_back(char(bits >> 16));
            out.push_back(char(bits >> 8));
            out.push_back(char(bits));
            bits = 0;
            count = 0;
        }
    }
    // Two left-over characters hold 12 bits, one byte and 4 filler bits; three hold 18 bits, two
    // bytes and 2 filler bits. So "TQ==" gives (19 * 64 + 16) >> 4 = 77, the letter M. A single
    // left-over character is dropped.
    if (count == 2) out.push_back(char(bits >> 4));
    if (count == 3) { out.push_back(char(bits >> 10)); out.push_back(char(bits >> 2)); }
    return out;
}

Color4F colorFrom(const Dictionary& d, const char* prefix) {
    auto channel = [&](const char* name) { return number(d, std::string(prefix) + name); };
    return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
}

// A blend factor as the file writes it (a GL enum value); one that is no
// whole number in range keeps the default.
uint32_t blendFactor(const Dictionary& d, const char* key, uint32_t fallback) {
    std::optional<uint32_t> factor = toInteger<uint32_t>(number(d, key, float(fallback)));
    if (!factor) log("ParticleSystem: %s %s is not a blend factor", key, plistfields::text(d, key).c_str());
    return factor.value_or(fallback);
}

// Textures hold straight alpha; a factor of ONE written for premultiplied
// pictures becomes SRC_ALPHA, which looks the same on straight pixels.
uint32_t straightAlphaSource(uint32_t source) { return source == kGlOne ? kGlSrcAlpha : source; }

// Keeps the slash so that a file name can be appended directly: "fx/fire.plist" gives "fx/", and a
// bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

template <class Init>
ParticleSystem* finish(ParticleSystem* system, Init init) {
    if (init(system)) return static_cast<ParticleSystem*>(system->autorelease());
    system->release();
    return nullptr;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return finish(new ParticleSystem, [&](ParticleSystem* s) { return s->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithDictionary(const Dictionary& dictionary, const std::string& directory) {
    return finish(new ParticleSystem, [&](ParticleSystem* s) { return s->initWithDictionary(dictionary, directory); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
    return finish(new ParticleSystem, [&](ParticleSystem* s) { return s->initWithTotalParticles(count); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    RefPtr<Dictionary> dictionary = readPlistDictionary(plistFile);
    if (!dictionary) return false;
    // The resolved path tells in which directory the list was found, so that loadTexture can look
    // for the picture beside it.
    std::string full = FileUtils::shared().fullPath(plistFile);
    return initWithDictionary(*dictionary, directoryOf(full.empty() ? plistFile : full));
}

bool ParticleSystem::initWithTotalParticles(unsigned count) {
    setTotalParticles(count);
    active_ = true;
    blend_ = BlendFunc::alphaBlend();
    setAnchorPoint({0, 0});
    scheduleUpdate(1);
    return true;
}

void ParticleSystem::setTotalParticles(unsigned count) {
    if (count > kMaxParticles) {
        log("ParticleSystem: %u particles asked for, holding %u", count, kMaxParticles);
        count = kMaxParticles;
    }
    totalParticles_ = count;
    // Reserving up front keeps the array from moving its particles as it fills up to the limit.
    particles_.reserve(count);
    // Lowering the limit drops particles from the end of the array at once.
    if (particles_.size() > count) particles_.resize(count);
}

bool ParticleSystem::initWithDictionary(const Dictionary& d, const std::string& directory) {
    const auto maxParticles = clampedInteger<unsigned>(number(d, "maxParticles"), 0, UINT_MAX);
    // Must come first: it sets the default blend function, replaced below, and the clamped
    // particle count that the emission rate needs.
    if (!initWithTotalParticles(maxParticles)) return false;
    Settings& s = settings_;
    s.angle = number(d, "angle");
    s.angleVariance = number(d, "angleVariance");
    s.duration = number(d, "duration", kDurationInfinity);
    blend_ = {straightAlphaSource(blendFactor(d, "blendFuncSource", kGlSrcAlpha)),
              blendFactor(d, "blendFuncDestination", kGlOneMinusSrcAlpha)};
    s.startColor = colorFrom(d, "startColor");
    s.startColorVariance = colorFrom(d, "startColorVariance");
    s.endColor = colorFrom(d, "finishColor");
    s.endColorVariance = colorFrom(d, "finishColorVariance");
    s.startSize = number(d, "startParticleSize");
    s.startSizeVariance = number(d, "startParticleSizeVariance");
    s.endSize = number(d, "finishParticleSize", kSameSizeAsStart);
    s.endSizeVariance = number(d, "finishParticleSizeVariance");
    setPosition({number(d, "sourcePositionx"), number(d, "sourcePositiony")});
    s.positionVariance = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    s.startSpin = number(d, "rotationStart");
    s.startSpinVariance = number(d, "rotationStartVariance");
    s.endSpin = number(d, "rotationEnd");
    s.endSpinVariance = number(d, "rotationEndVariance");
    // Any type other than exactly 1 counts as gravity.
    s.mode = number(d, "emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    s.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    s.speed = number(d, "speed");
    s.speedVariance = number(d, "speedVariance");
    s.radialAccel = number(d, "radialAcceleration");
    s.radialAccelVariance = number(d, "radialAccelVariance");
    s.tangentialAccel = number(d, "tangentialAcceleration");
    s.tangentialAccelVariance = number(d, "tangentialAccelVariance");
    // In radius mode particles travel from the file's maximum radius to its minimum, hence maximum
    // as start and minimum as end.
    s.startRadius = number(d, "maxRadius");
    s.startRadiusVariance = number(d, "maxRadiusVariance");
    s.endRadius = number(d, "minRadius");
    s.endRadiusVariance = number(d, "minRadiusVariance");
    s.rotatePerSecond = number(d, "rotatePerSecond");
    s.rotatePerSecondVariance = number(d, "rotatePerSecondVariance");
    s.life = number(d, "particleLifespan");
    s.lifeVariance = number(d, "particleLifespanVariance");
    // Emits as many particles per second as keeps the system about full: 100 particles living 2
    // seconds give 50 per second. A life of zero or less gives rate 0, and update then emits
    // nothing.
    s.emissionRate = s.life > 0 ? float(totalParticles_) / s.life : 0;
    if (!loadTexture(d, directory)) log("ParticleSystem: no texture for the particles");
    return true;
}

bool ParticleSystem::loadTexture(const Dictionary& d, const std::string& directory) {
    const std::string name = plistfields::text(d, "textureFileName");
    TextureCache& cache = TextureCache::shared();
    if (!name.empty()) {
        const std::string beside = directory + name;
        // The list's own directory goes before the name as given, so an effect finds the picture
        // stored with it. An absolute name is not joined to the directory.
        if (name.front() != '/' && FileUtils::shared().exists(beside)) texture_ = cache.addImage(beside);
        else if (FileUtils::shared().exists(name)) texture_ = cache.addImage(name);
        if (texture_) return true;
    }
    const std::string* embedded = d.string("textureImageData");
    if (!embedded || embedded->empty()) return false;
    // The suffix keeps the embedded picture's cache key apart from that of a picture file with the
    // same name. A hit saves decoding it again.
    const std::string key = (name.empty() ? directory + "particle" : name) + "#textureImageData";
    if (Texture* cached = cache.textureForKey(key)) {
        texture_ = cached;
        return true;
    }
    std::string bytes = base64Decode(*embedded);
    std::string picture = inflateAny(bytes);
    if (picture.empty()) picture = std::move(bytes);  // stored without compression
    RefPtr<Texture> texture = Texture::fromEncoded(picture.data(), picture.size(), key);
    if (!texture) return false;
    texture_ = cache.addTexture(key, std::move(texture));
    return true;
}

// Returns a value from -1 up to but not including 1. The state must not be zero, or the shifts
// would keep it zero and every result would be -1.
float ParticleSystem::randomMinus1To1() {
    // xorshift64*: small, fast and the same on every machine.
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    const uint64_t r = randomState_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2. A value of
    // 2^23 comes out as 0.
    return float(r >> 40) / float(1u << 23) - 1.0f;
}

// The point draw compares with the one stored at birth: in world space for free particles, in the
// parent's space for relative ones. Grouped particles follow the emitter and need none, so they
// get zero.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (settings_.positionType) {
    case ParticlePositionType::Free: return convertToWorldSpace({0, 0});
    case ParticlePositionType::Relative: return position();
    default: return {};
    }
}

void ParticleSystem::addParticle() {
    particles_.emplace_back();
    initParticle(particles_.back());
}

// Each varied value is base + variance * random, so a life of 2 with variance 0.5 falls between
// 1.5 and 2.5. The random draws share one sequence; adding or reordering one changes all later
// values.
void ParticleSystem::initParticle(Particle& p) {
    const Settings& s = settings_;
    p.timeToLive = std::max(0.0f, s.life + s.lifeVariance * randomMinus1To1());
    p.position = {s.sourcePosition.x + s.positionVariance.x * randomMinus1To1(),
                  s.sourcePosition.y + s.positionVariance.y * randomMinus1To1()};
    auto channel = [&](float base, float variance) { return std::clamp(base + variance * randomMinus1To1(), 0.0f, 1.0f); };
    const Color4F start{channel(s.startColor.r, s.startColorVariance.r), channel(s.startColor.g, s.startColorVariance.g),
                        channel(s.startColor.b, s.startColorVariance.b), channel(s.startColor.a, s.startColorVariance.a)};
    const Color4F end{channel(s.endColor.r, s.endColorVariance.r), channel(s.endColor.g, s.endColorVariance.g),
                      channel(s.endColor.b, s.endColorVariance.b), channel(s.endColor.a, s.endColorVariance.a)};
    // Avoids dividing by zero below. A particle with no time to live is dropped in the update that
    // created it.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    // Change per second: red going from 1 to 0.2 over 2 seconds gets -0.4.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};

    const float startSize = std::max(0.0f, s.startSize + s.startSizeVariance * randomMinus1To1());
    p.size = startSize;
    p.deltaSize = 0;
    // The marker value means no change in size and must not be taken as a size to shrink to.
    if (s.endSize != kSameSizeAsStart)
        p.deltaSize = (std::max(0.0f, s.endSize + s.endSizeVariance * randomMinus1To1()) - startSize) / life;

    const float startSpin = s.startSpin + s.startSpinVariance * randomMinus1To1();
    const float endSpin = s.endSpin + s.endSpinVariance * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    p.startPosition = emitterOrigin();

    const float angle = (s.angle + s.angleVariance * randomMinus1To1()) * kRadiansPerDegree;
    if (s.mode == EmitterMode::Gravity) {
        const float speed = s.speed + s.speedVariance * randomMinus1To1();
        p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = s.radialAccel + s.radialAccelVariance * randomMinus1To1();
        p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVariance * randomMinus1To1();
    } else {
        const float startRadius = s.startRadius + s.startRadiusVariance * randomMinus1To1();
        const float endRadius = s.endRadius + s.endRadiusVariance * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = s.endRadius == kStartRadiusEqualToEnd ? 0 : (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians per second despite the field's name, as advance adds it straight to an
        // angle in radians.
        p.degreesPerSecond = (s.rotatePerSecond + s.rotatePerSecondVariance * randomMinus1To1()) * kRadiansPerDegree;
    }
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (settings_.mode == EmitterMode::Gravity) {
        Vec2 radial;
        // At the exact origin there is no outward direction, and dividing by the length would
        // divide by zero.
        if (p.position.x != 0 || p.position.y != 0) radial = p.position * (1 / p.position.length());
        // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
        const Vec2 acceleration = radial * p.radialAccel + tangential + settings_.gravity;
        p.direction = p.direction + acceleration * dt;
        // Uses the velocity just updated. With velocity (10, 0), gravity (0, -100) and a step of
        // 0.1, the velocity becomes (10, -10) and the particle moves by (1, -1).
        p.position = p.position + p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Replaces the position outright, so the one chosen at birth has no effect in radius mode.
        // Angle 0 with radius 50 gives (-50, 0).
        p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (active_ && settings_.emissionRate > 0) {
        const float interval = 1 / settings_.emissionRate;
        // No emission time is saved up while the system is full, so room that opens later is not
        // filled by a sudden burst.
        if (!isFull()) emitCounter_ += dt;
        while (!isFull() && emitCounter_ > interval) {
            addParticle();
            // The remainder carries over to the next frame. At 50 per second the interval is 0.02,
            // so a step of 0.05 from zero emits two particles and keeps 0.01.
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (settings_.duration != kDurationInfinity && settings_.duration < elapsed_) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        // Particles emitted above are aged and moved by this same step, before they are first
        // drawn.
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle, which avoids shifting the rest but does not
            // keep their order. The index stays put so that the moved particle is handled too.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
        unscheduleUpdate();
        if (parent()) {
            // The parent may hold the last reference; without this one the system could be
            // destroyed while still inside its own update.
            RefPtr<Node> keepAlive(this);
            removeFromParent(true);
        }
    }
}

// Ends emission only; the particles already out live on until their time is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = settings_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Unlike stopping, a reset discards the living particles at once. The random state is kept, so
    // the next run differs from the last.
    particles_.clear();
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (particles_.empty()) return;
    const Vec2 origin = emitterOrigin();
    // Fades the particles with the node through their alpha; the node's own colour is not applied.
    const float opacity = displayedOpacity() / 255.0f;
    for (const Particle& p : particles_) {
        Vec2 centre = p.position;
        // Takes back the emitter's movement since birth. If a particle was born with the emitter
        // at x = 100 and the emitter is now at 130, it is drawn 30 further left in the node, so it
        // stays where it was.
        if (settings_.positionType != ParticlePositionType::Grouped) centre = centre - (origin - p.startPosition);
        const float half = p.size / 2;
        // Negated because a positive angle in the matrix below turns counterclockwise where y
        // points up, while positive rotations here turn clockwise.
        const float radians = -p.rotation * kRadiansPerDegree;
        const float c = std::cos(radians), s = std::sin(radians);
        // The clamp is needed because adding up the colour steps can carry a channel past 0 or 1.
        // A value of 0.5 gives 128.
        auto byte = [](float v) { return clampedInteger<uint8_t>(v * 255 + 0.5f, 0, 255); };
        const Color4B color{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * opacity)};
        const Vec2 offsets[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
        DrawVertex corners[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 local{centre.x + offsets[k].x * c - offsets[k].y * s, centre.y + offsets[k].x * s + offsets[k].y * c};
            const Vec2 world = nodeToWorld.apply(local);
            corners[k] = {world.x, world.y, us[k], vs[k], color};
        }
        list.addQuad(texture_.get(), blend_, corners);
    }
}

}  // namespace engine
