// The described layer: the "Layer" kind and the base of every screen.
//
// A screen class derives from CKLayer, gives itself a static `createNode`
// (usually `return createLayer<MyScreen>();`), registers with
// CK_REGISTER_CLASS in its source file, and overrides `initResource` to wire
// behaviour onto its described nodes. `scene` builds it with `initWithName`.
#pragma once

#include <string>

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/scene/Layer.h"

class CKLayer : public Described<engine::Layer> {
public:
    CK_DECLARE_CLASS();
    static CKLayer* createNode() { return createLayer<CKLayer>(); }

    // Names the layer, binds it to the configuration's top-level description
    // `name` and builds it without a parent. Returns true.
    bool initWithName(const std::string& name) { return NodeDescription::initWithName(*this, name); }

    // A new T, given the plain layer initialisation; autoreleased, or nullptr when that fails.
    template <class T>
    static T* createLayer() {
        return addon::createNode(new T(), [](T& layer) { return layer.init(); });
    }

protected:
    CKLayer() = default;
};
