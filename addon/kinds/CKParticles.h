// The "Particles" and "QuadParticles" kinds: a particle system from a
// dictionary in the description, a particle file, or a count and a picture.
#pragma once

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/nodes/particles/ParticleSystem.h"

class CKParticles : public Described<engine::ParticleSystem> {
public:
    CK_DECLARE_CLASS();
    static CKParticles* createNode() { return addon::createNode(new CKParticles()); }
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;
    // The common keys, then "BlendAdditive" and "AutoRemoveOnFinish".
    void initializeWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

protected:
    CKParticles() = default;

private:
    void initContent(engine::Dictionary* description);
};

// Drawn as quads, which is how every particle system of ours draws.
class CKQuadParticles : public CKParticles {
public:
    CK_DECLARE_CLASS();
    static CKQuadParticles* createNode() { return addon::createNode(new CKQuadParticles()); }

protected:
    CKQuadParticles() = default;
};
