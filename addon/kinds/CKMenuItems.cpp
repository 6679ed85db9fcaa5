// The described menu items.
#include "addon/kinds/CKMenuItems.h"

#include "addon/AudioSwitchKeys.h"
#include "addon/GameConfiguration.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

// Builds four kinds of menu item from descriptions. Each initWithDictionary first makes the engine
// item, from sub-nodes or image files, and only then calls finishBuild; if the item cannot be made
// it logs the reason and returns false. Toggle items take a further step after their base
// initialisation, picking the selected side from a stored audio setting.
CK_REGISTER_CLASS_AS(CKMenuItem, "MenuItem");
CK_REGISTER_CLASS_AS(CKSpriteItem, "SpriteItem");
CK_REGISTER_CLASS_AS(CKImageItem, "ImageItem");
CK_REGISTER_CLASS_AS(CKToggleItem, "ToggleItem");

namespace {

using Config = GameConfiguration;

// The described sub-node `key` built without a parent, or nullptr.
engine::Node* subNode(engine::Dictionary* description, const char* key) {
    engine::Dictionary* sub = Config::dictionaryForDictionary(description, key);
    return sub ? NodeDescription::nodeWithDictionary(sub, nullptr) : nullptr;
}

}  // namespace

void MenuItemKeys::apply(engine::MenuItem& item, engine::Dictionary* description,
                         engine::RefPtr<engine::String>& pressSound) {
    pressSound = Config::stringForKey(description, "Sound");
    // Without the key the item keeps its enabled state; "Disabled" set to false actively enables
    // it.
    if (Config::hasKey(description, "Disabled"))
        item.setEnabled(!Config::boolForDictionary(description, "Disabled"));
}

void MenuItemKeys::playPressSound(const engine::RefPtr<engine::String>& pressSound) {
    // A null sound means the item is silent.
    if (pressSound) engine::Audio::shared().playEffect(pressSound->str());
}

bool CKSpriteItem::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    engine::Node* normal = subNode(description, "Node1");
    // Node2 and Node3 are optional and arrive as null when not described.
    if (!initWithNormalSprite(normal, subNode(description, "Node2"), subNode(description, "Node3"), {})) {
        engine::log("SpriteItem: the description needs a picture node \"Node1\"");
        return false;
    }
    // Children are skipped because the sub-nodes have already been built above as parts of the
    // item.
    return finishBuild(description, parent, NodeDescription::Children::Skip);
}

bool CKImageItem::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    std::string normal = Config::stringForKey(description, "ImageFile1", "");
    // The pressed and disabled pictures fall back to the normal one, so a description with only
    // ImageFile1 uses that file for all three states.
    std::string pressed = Config::stringForKey(description, "ImageFile2", normal);
    std::string disabled = Config::stringForKey(description, "ImageFile3", normal);
    if (normal.empty() || !initWithNormalImage(normal, pressed, disabled, {})) {
        engine::log("ImageItem: cannot make an item of \"%s\"", normal.c_str());
        return false;
    }
    return finishBuild(description, parent);
}

CKImageItem* CKImageItem::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 const std::string& pressSound, Handler handler) {
    CKImageItem* item = addon::createNode(new CKImageItem(), [&](CKImageItem& made) {
        return made.initWithNormalImage(normal, selected, disabled, std::move(handler));
    });
    if (!item) {
        engine::log("ImageItem: cannot make an item of \"%s\"", normal.c_str());
        return nullptr;
    }
    // Reached only once the item exists; the handler has already been moved into it.
    item->setPressSound(pressSound);
    return item;
}

bool CKToggleItem::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    // The cast gives null both for a missing sub-node and for one that is not a menu item, such as
    // a plain sprite, so either case ends in the failure below.
    auto* first = dynamic_cast<engine::MenuItem*>(subNode(description, "Node1"));
    auto* second = dynamic_cast<engine::MenuItem*>(subNode(description, "Node2"));
    if (!initWithItem(first, {})) {
        engine::log("ToggleItem: the description needs a menu item \"Node1\"");
        return false;
    }
    addSubItem(second);
    return finishBuild(description, parent, NodeDescription::Children::Skip);
}

void CKToggleItem::initializeWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    // The base runs first, because the tag read below is expected to come from the description.
    PressableItem::initializeWithDictionary(description, parent);
    // With no described tag the stored settings are left out, so a tag the item merely has by
    // default cannot tie it to a switch.
    if (!Config::hasKey(description, "Tag")) return;
    // The settings are mute flags: a stored true selects index 1, the second item, while false or
    // a setting never saved selects index 0.
    if (const char* key = audioSwitchForTag(tag()))
        setSelectedIndex(engine::UserDefault::shared().getBool(key, false) ? 1 : 0);
}

// Null marks a tag that belongs to no audio switch; the caller then leaves the selection alone.
const char* CKToggleItem::audioSwitchForTag(int tag) {
    switch (tag) {
        case kSoundEffectsTag: return AudioSwitchKeys::kSoundEffectsMute;
        case kBackgroundMusicTag: return AudioSwitchKeys::kBackgroundMusicMute;
        case kAudioEngineTag: return AudioSwitchKeys::kAudioEngineMute;
        default: return nullptr;
    }
}
