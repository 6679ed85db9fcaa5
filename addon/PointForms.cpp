// Window-relative placement helpers.
#include "addon/PointForms.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace {
engine::Size windowSize() { return engine::Director::shared().winSize(); }
}  // namespace

engine::Vec2 designPoint(float x, float y) {
    engine::Size window = windowSize();
    // The reference layout's divisors, as single-precision steps.
    if (window.width > window.height)
        return {window.width * (x / 10.24f) / 100.0f, window.height * (y / 7.68f) / 100.0f};
    return {window.width * (x / 7.68f) / 100.0f, window.height * (y / 10.24f) / 100.0f};
}

engine::Vec2 windowPercentPoint(float percentX, float percentY) {
    engine::Size window = windowSize();
    return {window.width * percentX / 100.0f, window.height * percentY / 100.0f};
}

engine::Vec2 sizePercentPoint(engine::Size size, float percentX, float percentY) {
    return {size.width * percentX / 100.0f, size.height * percentY / 100.0f};
}

float longSide() {
    engine::Size window = windowSize();
    return std::max(window.width, window.height);
}
