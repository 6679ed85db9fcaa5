// The described particle systems.
#include "addon/kinds/CKParticles.h"

#include <algorithm>

#include "addon/GameConfiguration.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

// Builds particle systems from a description in two stages. The init stage picks one source of
// content and then calls finishBuild, even when that source could not be loaded, so a bad file
// costs a log line and not the node. The later initialize stage adds the blend and removal
// switches on top.
CK_REGISTER_CLASS_AS(CKParticles, "Particles");
CK_REGISTER_CLASS_AS(CKQuadParticles, "QuadParticles");

namespace {
using Config = GameConfiguration;
}

bool CKParticles::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    initContent(description);
    return finishBuild(description, parent);
}

void CKParticles::initContent(engine::Dictionary* description) {
    // The first source present wins: a dictionary hides a file, and either hides the count and
    // picture, even if loading it fails.
    if (engine::Dictionary* particleDictionary = Config::dictionaryForDictionary(description, "ParticleDictionary")) {
        if (!engine::ParticleSystem::initWithDictionary(*particleDictionary)) engine::log("Particles: the particle dictionary is unusable");
        return;
    }
    if (Config::hasKey(description, "ParticleFile")) {
        std::string file = Config::stringForKey(description, "ParticleFile", "");
        if (!initWithFile(file)) engine::log("Particles: cannot load the particle file %s", file.c_str());
        return;
    }
    // A negative count is raised to 0 first, since casting -1 to unsigned would ask for 4294967295
    // particles.
    if (Config::hasKey(description, "NumberOfParticles"))
        initWithTotalParticles(static_cast<unsigned>(std::max(0, Config::intForDictionary(description, "NumberOfParticles"))));
    if (Config::hasKey(description, "ImageName"))
        setTexture(engine::TextureCache::shared().addImage(Config::stringForKey(description, "ImageName", "")));
}

void CKParticles::initializeWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    Described::initializeWithDictionary(description, parent);
    // Only true acts here; false or an absent key leaves whatever the content or the common keys
    // have set.
    if (Config::boolForDictionary(description, "BlendAdditive", false)) setBlendAdditive(true);
    if (Config::boolForDictionary(description, "AutoRemoveOnFinish", false)) setAutoRemoveOnFinish(true);
}
