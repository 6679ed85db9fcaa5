// What a node offers to be driven by ProgressFromTo: a percentage from 0 to
// 100 (a progress timer implements it).
#pragma once

namespace engine {

class PercentageNode {
public:
    virtual ~PercentageNode() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float percentage() const = 0;
};

}  // namespace engine
