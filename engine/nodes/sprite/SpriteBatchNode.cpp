/*
 * Builds batch nodes tied to one texture and guards which children may join. The factories
 * allocate a node, run its init and return it autoreleased, or release it and return null when
 * init fails. Init has to set the texture before children arrive, because addChild compares each
 * sprite's texture with it.
 */
#include "engine/nodes/sprite/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/sprite/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    auto* batch = new SpriteBatchNode;
    if (batch->initWithFile(file, capacity)) return static_cast<SpriteBatchNode*>(batch->autorelease());
    batch->release();
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, std::size_t capacity) {
    auto* batch = new SpriteBatchNode;
    if (batch->initWithTexture(texture, capacity)) return static_cast<SpriteBatchNode*>(batch->autorelease());
    batch->release();
    return nullptr;
}

bool SpriteBatchNode::initWithFile(const std::string& file, std::size_t capacity) {
    return initWithTexture(TextureCache::shared().addImage(file), capacity);
}

bool SpriteBatchNode::initWithTexture(Texture* texture, std::size_t capacity) {
    if (!texture) return false;
    texture_ = texture;
    capacity_ = capacity == 0 ? kDefaultCapacity : capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || (sprite->texture() && sprite->texture() != texture_.get())) {
        log("SpriteBatchNode: a child must be a sprite of the batch's picture");
        return;
    }
    // A sprite without a picture takes the batch's, so it meets the same rule as the others.
    if (!sprite->texture()) sprite->setTexture(texture_.get());
    // Grows by half plus one: a full batch of 29 goes to 29 * 3 / 2 + 1 = 44.
    if (childrenCount() + 1 > capacity_) capacity_ = capacity_ * 3 / 2 + 1;
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
