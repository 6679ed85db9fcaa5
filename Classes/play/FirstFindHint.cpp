// FirstFindHint: the first level's hint.
#include "Classes/play/FirstFindHint.h"

#include <algorithm>

#include "Classes/progress/Progress.h"
#include "addon/PointForms.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/nodes/sprite/Sprite.h"

namespace {
// In the bottom bar between the two tools, clear of the pictures.
constexpr float kHintX = 512, kHintY = 48;
constexpr int kHintZ = 30;
constexpr float kGap = 4;  // points kept clear of the tools
constexpr float kFadeSeconds = 0.4f;
}  // namespace

void FirstFindHint::showIfNeeded(engine::Node& layer) {
    waiting_ = !Progress::firstFindDone();
    if (!waiting_) return;
    sprite_ = engine::Sprite::create(kPicture);
    if (!sprite_) return;
    sprite_->setPosition(designPoint(kHintX, kHintY));
    layer.addChild(sprite_, kHintZ);
}

void FirstFindHint::placeBetween(float minX, float maxX) {
    if (!sprite_) return;
    const engine::Vec2 place = designPoint(kHintX, kHintY);
    sprite_->setPosition(place);
    const float room = 2 * (std::min(place.x - minX, maxX - place.x) - kGap), width = sprite_->contentSize().width;
    sprite_->setScale(width > room && room > 0 ? room / width : 1);
}

void FirstFindHint::found() {
    if (!waiting_) return;
    waiting_ = false;
    Progress::markFirstFindDone();
    // It fades where it stands and stays hidden, so a new window shape meanwhile still places it.
    if (sprite_) sprite_->runAction(engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::Hide::create()}));
}
