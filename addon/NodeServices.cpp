// Node services: tag paths, named actions, delayed calls, properties.
#include "addon/NodeServices.h"

#include "addon/GameConfiguration.h"
#include "engine/base/Assert.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/sprite/Animation.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"

// Gives any engine node tag paths, named actions, delayed calls and properties, and adds helpers
// for sprites, labels and animations. All of it is static: the state sits on the node passed in,
// in its named-action store, its last-action pointer and its property dictionary. An action is
// stored first with addAction and later looked up by name to run or stop it. Delayed calls are
// ordinary actions of the node, so whatever stops its actions drops them too.
engine::Node* NodeServices::getChildByTagPath(const engine::Node& node, const std::string& path) {
    const engine::Node* current = &node;
    std::size_t start = 0;
    while (current) {
        std::size_t end = path.find('-', start);
        // Cuts out the step between start and the next '-', or to the end of the text for the last
        // step. With "4-1" the first round reads "4" and moves start to 2, the second reads "1"
        // and leaves the loop. The '-' always separates, so a negative tag cannot be written in a
        // path.
        int tag = GameConfiguration::intFromText(path.substr(start, end == std::string::npos ? end : end - start));
        current = current->getChildByTag(tag);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Null here means a step found no child; the loop condition has then ended the walk before the
    // next lookup.
    return const_cast<engine::Node*>(current);
}

void NodeServices::addAction(engine::Node& node, engine::Action* action, const std::string& name) {
    // The last action is only a reference: forget it when its action leaves the store.
    if (node.lastAction() && node.lastAction() == actionByName(node, name) && node.lastAction() != action)
        node.setLastAction(nullptr);
    node.namedActions()->set(name, action);
}

void NodeServices::addAction(engine::Node& node, engine::Action* action, const std::string& name, int tag) {
    // The tag is what stopActionByName goes by, so an action meant to be stopped by name needs one
    // that no other action of the node carries.
    if (action) action->setTag(tag);
    addAction(node, action, name);
}

engine::Action* NodeServices::actionByName(const engine::Node& node, const std::string& name) {
    return node.namedActions()->getAs<engine::Action>(name);
}

engine::Action* NodeServices::runActionByName(engine::Node& node, const std::string& name) {
    engine::Action* action = actionByName(node, name);
    // Set even when the name is unknown, so a failed lookup clears the previous last action rather
    // than leaving it in place.
    node.setLastAction(action);
    if (action) node.runAction(action);
    return action;
}

void NodeServices::stopActionByName(engine::Node& node, const std::string& name) {
    // The stored action only supplies the tag; the node then searches its running actions for it.
    // Stored actions with the same tag are not told apart.
    if (engine::Action* action = actionByName(node, name)) node.stopActionByTag(action->tag());
}

engine::Action* NodeServices::stopAndRunActionByName(engine::Node& node, const std::string& name) {
    // This also cancels delayed calls still waiting on the node, and it happens even if the name
    // turns out to be unknown.
    node.stopAllActions();
    return runActionByName(node, name);
}

void NodeServices::call(engine::Node& node, std::function<void()> operation, float delay) {
    node.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(operation))}));
}

void NodeServices::call(engine::Node& node, std::function<void(engine::Node*, engine::Ref*)> operation,
                        engine::Ref* data, float delay) {
    // The operation receives the node given to this method, captured here as a plain pointer, and
    // not the one the callback is handed.
    engine::Node* self = &node;
    node.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFuncND::create([self, operation = std::move(operation)](engine::Node*, engine::Ref* d) {
             operation(self, d);
         }, data)}));
}

void NodeServices::setProperty(engine::Node& node, engine::Ref* object, const std::string& name) {
    node.properties()->set(name, object);
}

engine::Ref* NodeServices::getProperty(const engine::Node& node, const std::string& name) {
    // A node may have no dictionary at all; reading then answers null.
    engine::Dictionary* properties = node.propertiesIfAny();
    return properties ? properties->get(name) : nullptr;
}

void NodeServices::removeObjectForKey(engine::Node& node, const std::string& name) {
    if (engine::Dictionary* properties = node.propertiesIfAny()) properties->remove(name);
}

void NodeServices::copyFromNode(engine::Node& node, const engine::Node& templateNode) {
    node.namedActions()->clear();
    // The last action does not keep its action alive, so it has to go together with the store that
    // was just emptied.
    node.setLastAction(nullptr);
    node.setDescription(templateNode.description());
    node.setNodeName(templateNode.nodeName());
    node.setGroup(templateNode.group());
    node.setAnchorPoint(templateNode.anchorPoint());
}

engine::Rect NodeServices::worldBoundingBox(const engine::Node& node) {
    // The rectangle starts at (0, 0) because it is in the node's own space; position, scale and
    // rotation come in through the transform. Only the content size counts, not children reaching
    // beyond it.
    return node.nodeToWorldTransform().apply(engine::Rect{{0, 0}, node.contentSize()});
}

void NodeServices::setTextureByFile(engine::Sprite& sprite, const std::string& file) {
    if (file.empty()) {
        engine::reportAssertion(__FILE__, "setTextureByFile", __LINE__);
        return;
    }
    engine::Texture* texture = engine::TextureCache::shared().addImage(file);
    // Checked before the sprite is touched, which is what keeps the old picture on a failed load.
    if (!texture) return;
    sprite.setTexture(texture);
    // The rectangle must follow the texture: the old one would cut the new picture to the previous
    // picture's size.
    sprite.setTextureRect(engine::Rect{{0, 0}, texture->contentSize()});
}

void NodeServices::setNumber(engine::LabelAtlas& label, int number) {
    // Room enough for a 32-bit int: the longest text, "-2147483648", takes 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    label.setString(text);
}

engine::Animation* NodeServices::createWithFileName(const std::string& prefix, float delay, int count, int /*loops*/,
                                                    bool restoreOriginalFrame) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    std::vector<engine::SpriteFrame*> sequence;
    // Numbering starts at 1 without leading zeros: prefix "walk" and count 3 ask for walk1.png,
    // walk2.png and walk3.png. A count of 0 or less gives an empty sequence.
    for (int i = 1; i <= count; ++i) {
        std::string name = prefix + std::to_string(i) + ".png";
        engine::SpriteFrame* frame = frames.spriteFrameByName(name);
        if (!frame) {
            engine::Texture* texture = engine::TextureCache::shared().addImage(name);
            // A missing picture shortens the animation instead of leaving a gap: with one of three
            // missing, two frames remain, each shown for the same delay.
            if (!texture) continue;  // logged by the cache; the animation goes on without it
            frame = engine::SpriteFrame::create(texture, engine::Rect{{0, 0}, texture->contentSize()});
            // Stored under the file name, so the lookup above can find it the next time.
            frames.addSpriteFrame(frame, name);
        }
        sequence.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::create(sequence, delay);
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    return animation;
}

std::size_t CKTextureCache::getCount() { return engine::TextureCache::shared().count(); }
