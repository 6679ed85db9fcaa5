// The button of a chooser card: one picture as normal and selected image, the
// cards' press sound, tagged with the card's id, alone in a menu at the card's
// origin.
#pragma once

#include <string>

#include "addon/kinds/CKMenuItems.h"
#include "engine/nodes/menu/Menu.h"

constexpr const char* kCardPressSound = "sound/button_click.wav";

// The card's new button, or null (and nothing added) when its picture is missing.
template <class Card>
CKImageItem* addCardButton(Card& card, const std::string& picture, int id, Card* target,
                           void (Card::*action)(engine::Ref*)) {
    CKImageItem* item = CKImageItem::create(picture, picture, "", kCardPressSound, target, action);
    if (!item) return nullptr;
    item->setTag(id);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition({0, 0});
    card.addChild(menu);
    return item;
}
