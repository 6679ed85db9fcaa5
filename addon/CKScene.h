// Scenes by name: "MenuLayer" makes the screen class MenuLayer built from
// the description "MenuLayer"; "Layer-CoverLayer" makes the class registered
// as "Layer" built from the description "CoverLayer" (pieces after a second
// "-" are ignored), so any description can be opened before its screen
// class exists.
#pragma once

#include <string>

namespace engine {
class Scene;
}

class CKScene {
public:
    // A new autoreleased scene holding the built layer with z-order 0 and
    // tag 1. A class name that is not registered gives an empty scene and a log line.
    static engine::Scene* scene(const std::string& name);
};
