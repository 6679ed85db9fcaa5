// SkillLayer: the skills panel: six permanent upgrades bought with coins.
#include "Classes/skills/SkillLayer.h"

#include <algorithm>
#include <vector>

#include "Classes/common/PanelParts.h"
#include "Classes/common/RowFit.h"
#include "Classes/common/GameHelper.h"
#include "Classes/rules/ShopOffers.h"
#include "Classes/shop/CoinPackLedger.h"
#include "addon/GameLanguage.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/audio/Audio.h"
#include "engine/base/NotificationCenter.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// Where a skill's parts sit on the reference layout: two columns (odd ids on
// the left), three rows from the top; the other parts hang off the star row.
struct SkillPlace {
    float starsX, buttonX, priceX, effectX, starsY;
    bool leftColumn;
};
constexpr float kStarStep = 30;
// The effect number stands midway between its star row and the next row's caption (about 3 points each side).
constexpr float kButtonBelowStars = 20, kPriceAboveStars = 19, kEffectBelowStars = 56;

SkillPlace placeOf(rules::SkillId skill) {
    int number = rules::skillNumber(skill) - 1;
    bool left = number % 2 == 0;
    float starsY = 490.0f - 160.0f * static_cast<float>(number / 2);
    return left ? SkillPlace{250, 450, 425, 330, starsY, true} : SkillPlace{660, 890, 835, 790, starsY, false};
}

// The least room between a skill's star row and its button, and between them and the column's edges.
constexpr float kColumnGap = 6;

constexpr int kUpgradeMenuTag = 100;
// A star's tag: its skill's number, then its index; a filled one past the unlit ones.
constexpr int kUnlitStarTag = 1000, kFilledStarTag = 2000;
int starTag(int base, rules::SkillId skill, int star) { return base + 10 * rules::skillNumber(skill) + star; }

engine::Vec2 starPoint(rules::SkillId skill, int star) {
    SkillPlace place = placeOf(skill);
    return designPoint(place.starsX + kStarStep * static_cast<float>(star), place.starsY);
}

engine::Vec2 buttonPoint(rules::SkillId skill) {
    SkillPlace place = placeOf(skill);
    return designPoint(place.buttonX, place.starsY - kButtonBelowStars);
}

// The small coin at the left of a price; a child of the label, so that it hides with it.
void addCoinBefore(CKNumberLabel* price) {
    if (!price) return;
    engine::Sprite* coin = engine::Sprite::create("coinSmall.png");
    if (!coin) return;
    coin->setPosition({-coin->contentSize().width / 2 - 1, price->contentSize().height / 2});
    price->addChild(coin);
}

void addStar(engine::Node& panel, const char* picture, engine::Vec2 at, int z, int tag) {
    if (engine::Sprite* star = engine::Sprite::create(picture)) {
        star->setPosition(at);
        panel.addChild(star, z, tag);
    }
}
}  // namespace

SkillLayer::SkillLayer() {
    init();
    PanelParts::addBackdrop(*this, "jinengbg.png");
    coins_ = GameHelper::getCoin();
    for (std::size_t i = 0; i < skills_.size(); ++i) {
        SkillRow& skill = skills_[i];
        skill.id = rules::kAllSkills[i];
        // A stored level outside 0 to 5 (a damaged save) is shown and priced as the nearest one.
        skill.level = std::clamp(GameHelper::getSkill(rules::skillNumber(skill.id)), 0, rules::kMaxSkillLevel);
        skill.price = rules::skillUpgradePrice(skill.id, skill.level);
        skill.effect = rules::skillEffect(skill.id, skill.level);
    }
    for (const SkillRow& skill : skills_) addStars(skill);
    coinLabel_ = PanelParts::addCoinCounter(*this, coins_);
    for (SkillRow& skill : skills_) {
        SkillPlace place = placeOf(skill.id);
        skill.priceLabel = PanelParts::addNumberLabel(*this, PanelParts::kCoinDigits, skill.price, place.priceX,
                                                      place.starsY + kPriceAboveStars);
        addCoinBefore(skill.priceLabel);
    }
    for (SkillRow& skill : skills_) {
        SkillPlace place = placeOf(skill.id);
        skill.effectLabel = PanelParts::addNumberLabel(*this, "skillNum.png", skill.effect, place.effectX,
                                                       place.starsY - kEffectBelowStars);
    }
    addUpgradeButtons();
    for (const SkillRow& skill : skills_) placeSkill(skill);
    PanelParts::addBackButton(*this, [this](engine::Ref* sender) { changeView(sender); });
    // A coin pack bought earlier may be credited while the panel is open: spend from the credited balance.
    engine::NotificationCenter::shared().addObserver(
        this, [this](engine::Ref* /*productId*/) { takeStoredBalance(); }, CoinPackLedger::kCoinPackSettled);
}

SkillLayer::~SkillLayer() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    removeAllChildren();
    PanelParts::dropUnusedTextures();
}

void SkillLayer::addStars(const SkillRow& skill) {
    for (int star = 0; star < rules::kMaxSkillLevel; ++star)
        addStar(*this, "skillStarhei.png", starPoint(skill.id, star), 1, starTag(kUnlitStarTag, skill.id, star));
    for (int star = 0; star < skill.level; ++star) addFilledStar(skill, star);
}

void SkillLayer::addFilledStar(const SkillRow& skill, int star) {
    addStar(*this, "skillStar.png", starPoint(skill.id, star), 2, starTag(kFilledStarTag, skill.id, star));
}

void SkillLayer::addUpgradeButtons() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition({0, 0});
    for (const SkillRow& skill : skills_) {
        CKImageItem* button = PanelParts::makeButton("upBtn.png", [this](engine::Ref* sender) { changeView(sender); });
        if (!button) continue;
        button->setPosition(buttonPoint(skill.id));
        button->setTag(rules::skillNumber(skill.id));
        menu->addChild(button);
    }
    addChild(menu, 2, kUpgradeMenuTag);
}

// Stars, price, effect and upgrade button of one skill, for the window's size now.
void SkillLayer::placeSkill(const SkillRow& skill) {
    const SkillPlace place = placeOf(skill.id);
    for (int star = 0; star < rules::kMaxSkillLevel; ++star)
        for (int base : {kUnlitStarTag, kFilledStarTag})
            if (engine::Node* sprite = getChildByTag(starTag(base, skill.id, star)))
                sprite->setPosition(starPoint(skill.id, star));
    if (skill.priceLabel) skill.priceLabel->setPosition(designPoint(place.priceX, place.starsY + kPriceAboveStars));
    if (skill.effectLabel) skill.effectLabel->setPosition(designPoint(place.effectX, place.starsY - kEffectBelowStars));
    engine::Node* menu = getChildByTag(kUpgradeMenuTag);
    engine::Node* button = menu ? menu->getChildByTag(rules::skillNumber(skill.id)) : nullptr;
    if (button) button->setPosition(buttonPoint(skill.id));
    fitInColumn(skill, button);
}

// On a narrow window the left column's button would reach the divider: the
// star row (with the effect under it) and the price with the button slide
// the least that keeps them clear of each other and of the column's edges.
void SkillLayer::fitInColumn(const SkillRow& skill, engine::Node* button) {
    std::vector<engine::Node*> starRow{skill.effectLabel};
    for (int star = 0; star < rules::kMaxSkillLevel; ++star)
        for (int base : {kUnlitStarTag, kFilledStarTag}) starRow.push_back(getChildByTag(starTag(base, skill.id, star)));
    const float width = engine::Director::shared().winSize().width, middle = width / 2;
    const bool left = placeOf(skill.id).leftColumn;
    fitClusters({starRow, {skill.priceLabel, button}}, left ? kColumnGap : middle + kColumnGap,
                left ? middle - kColumnGap : width - kColumnGap, kColumnGap);
}

void SkillLayer::followNewShape() {
    PanelParts::followNewShape(*this, coinLabel_);
    for (const SkillRow& skill : skills_) placeSkill(skill);
}

void SkillLayer::changeView(engine::Ref* sender) {
    engine::Audio::shared().playEffect(PanelParts::kChangeSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    int tag = node ? node->tag() : 0;
    if (tag >= 1 && tag <= rules::kSkillCount) {
        upgrade(skills_[index(tag)]);
    } else if (tag == PanelParts::kBackTag) {
        PanelParts::callOpener(opener_, kClosedCode);  // destroys this panel
    }
}

void SkillLayer::upgrade(SkillRow& skill) {
    if (!rules::skillCanUpgrade(skill.level)) {
        engine::messageBox(gameText("skills.atMaximum"), gameText("skills.messageTitle"));
        if (skill.priceLabel) skill.priceLabel->setVisible(false);
        return;
    }
    if (!rules::canAfford(coins_, skill.price)) {
        engine::messageBox(gameText("skills.notEnoughCoins"), gameText("skills.messageTitle"));
        return;
    }
    coins_ -= skill.price;
    engine::messageBox(gameText("skills.upgraded"), gameText("skills.messageTitle"));
    skill.level += 1;
    // The stars below the new level are filled already.
    addFilledStar(skill, skill.level - 1);
    placeSkill(skill);
    skill.price = rules::skillUpgradePrice(skill.id, skill.level);
    skill.effect = rules::skillEffect(skill.id, skill.level);
    showValues(skill);
    GameHelper::saveCoin(coins_);
    GameHelper::addSkill(skill.level, rules::skillNumber(skill.id));  // flushes the balance too
    PanelParts::showCoins(coinLabel_, coins_);
}

void SkillLayer::takeStoredBalance() {
    coins_ = GameHelper::getCoin();
    PanelParts::showCoins(coinLabel_, coins_);
}

void SkillLayer::showValues(const SkillRow& skill) {
    if (skill.priceLabel) skill.priceLabel->setNumber(skill.price);
    if (skill.effectLabel) skill.effectLabel->setNumber(skill.effect);
}
