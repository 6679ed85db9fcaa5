// Row fitting over nodes.
#include "Classes/common/RowFit.h"

#include <algorithm>
#include <optional>

#include "addon/PointForms.h"
#include "engine/scene/Node.h"

namespace {
std::optional<RowSpan> spanOf(const std::vector<engine::Node*>& cluster) {
    std::optional<RowSpan> span;
    for (const engine::Node* node : cluster) {
        if (!node || !node->isVisible()) continue;
        const engine::Rect box = node->boundingBox();
        if (!span) span = RowSpan{box.minX(), box.maxX()};
        span->minX = std::min(span->minX, box.minX());
        span->maxX = std::max(span->maxX, box.maxX());
    }
    return span;
}
}  // namespace

bool fitClusters(const std::vector<std::vector<engine::Node*>>& clusters, float minX, float maxX, float gap) {
    std::vector<RowSpan> spans;
    std::vector<const std::vector<engine::Node*>*> measured;
    for (const auto& cluster : clusters)
        if (std::optional<RowSpan> span = spanOf(cluster)) {
            spans.push_back(*span);
            measured.push_back(&cluster);
        }
    const std::optional<std::vector<float>> slides = fitRow(spans, minX, maxX, gap);
    if (!slides) return false;
    for (std::size_t i = 0; i < measured.size(); ++i)
        for (engine::Node* node : *measured[i])
            if (node) node->setPosition(node->position() + engine::Vec2{(*slides)[i], 0});
    return true;
}
