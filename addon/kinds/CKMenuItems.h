// The menu item kinds: "MenuItem", "SpriteItem", "ImageItem", "ToggleItem".
//
// Every item reads the menu item keys after the common keys ("Sound", the
// press sound; "Disabled") and shares the press behaviour: pressed, it plays
// its press sound and grows to scale 1.2; released, cancelled or left, it
// returns to 1.0. A toggle with tag 9996, 9997 or 9998 shows the saved audio
// switch "SoundEffectsMute", "BackgroundMusicMute" or "AudioEngineMute".
#pragma once

#include <string>

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/nodes/menu/MenuItem.h"

// The menu item keys, shared by every item kind.
class MenuItemKeys {
public:
    // "Sound" into `pressSound` (absent clears it); "Disabled" when present.
    static void apply(engine::MenuItem& item, engine::Dictionary* description, engine::RefPtr<engine::String>& pressSound);
    static void playPressSound(const engine::RefPtr<engine::String>& pressSound);
};

// The menu item keys and the press behaviour, over any engine menu item class.
template <class EngineItem>
class PressableItem : public Described<EngineItem> {
public:
    static constexpr float kPressedScale = 1.2f;

    void initializeWithDictionary(engine::Dictionary* description, engine::Node* parent) override {
        Described<EngineItem>::initializeWithDictionary(description, parent);
        MenuItemKeys::apply(*this, description, pressSound_);
    }
    void selected() override {
        EngineItem::selected();
        MenuItemKeys::playPressSound(pressSound_);
        this->setScale(kPressedScale);
    }
    void unselected() override {
        EngineItem::unselected();
        this->setScale(1.0f);
    }
    engine::String* pressSound() const { return pressSound_.get(); }
    // For items built in code; an empty name plays nothing.
    void setPressSound(const std::string& file) { pressSound_ = file.empty() ? nullptr : engine::makeRef<engine::String>(file); }

protected:
    PressableItem() = default;

private:
    engine::RefPtr<engine::String> pressSound_;
};

class CKMenuItem : public PressableItem<engine::MenuItem> {
public:
    CK_DECLARE_CLASS();
    // Not yet enabled: only "Disabled" false enables it.
    static CKMenuItem* createNode() { return addon::createNode(new CKMenuItem()); }

protected:
    CKMenuItem() = default;
};

class CKSpriteItem : public PressableItem<engine::MenuItemSprite> {
public:
    CK_DECLARE_CLASS();
    static CKSpriteItem* createNode() { return addon::createNode(new CKSpriteItem()); }
    // Pictures from the described nodes "Node1" (required), "Node2", "Node3"; no children.
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

protected:
    CKSpriteItem() = default;
};

class CKImageItem : public PressableItem<engine::MenuItemImage> {
public:
    CK_DECLARE_CLASS();
    static CKImageItem* createNode() { return addon::createNode(new CKImageItem()); }
    // An item built in code, with the press behaviour of the described ones. An empty
    // selected or disabled name leaves that state without a picture of its own.
    // Autoreleased; nullptr when the normal picture cannot be made.
    static CKImageItem* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               const std::string& pressSound, Handler handler);
    template <class T>
    static CKImageItem* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               const std::string& pressSound, T* target, void (T::*method)(engine::Ref*)) {
        return create(normal, selected, disabled, pressSound, bind(target, method));
    }
    // Pictures "ImageFile1" (required), "ImageFile2" and "ImageFile3" (default the first).
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

protected:
    CKImageItem() = default;
};

class CKToggleItem : public PressableItem<engine::MenuItemToggle> {
public:
    CK_DECLARE_CLASS();
    static constexpr int kSoundEffectsTag = 9996;
    static constexpr int kBackgroundMusicTag = 9997;
    static constexpr int kAudioEngineTag = 9998;

    static CKToggleItem* createNode() { return addon::createNode(new CKToggleItem()); }
    // Sub-items from the described items "Node1" and "Node2"; no children.
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;
    void initializeWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

    // The storage key a tag shows, or nullptr.
    static const char* audioSwitchForTag(int tag);

protected:
    CKToggleItem() = default;
};
