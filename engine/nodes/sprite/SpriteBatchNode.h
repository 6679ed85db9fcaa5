// Sprites that share one picture, drawn together: every child is a sprite of
// the batch's texture (usually frames of one frames sheet), so the draw list
// receives them as one run of quads. The capacity only reserves room; it grows
// as children arrive.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture* texture, std::size_t capacity = kDefaultCapacity);
    bool initWithFile(const std::string& file, std::size_t capacity);
    bool initWithTexture(Texture* texture, std::size_t capacity);

    Texture* texture() const { return texture_.get(); }
    std::size_t capacity() const { return capacity_; }

    using Node::addChild;
    // Only sprites of the batch's texture are accepted; others are logged and left out.
    void addChild(Node* child, int zOrder, int tag) override;

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture> texture_;
    std::size_t capacity_ = 0;
};

}  // namespace engine
