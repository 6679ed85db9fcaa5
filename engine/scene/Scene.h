// The root of a tree the director runs. It fills the design area and is placed
// by its origin.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // Transitions are scenes that hold two others; the director treats them apart.
    virtual bool isTransition() const { return false; }

protected:
    Scene();
};

}  // namespace engine
