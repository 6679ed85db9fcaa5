// Row fitting over nodes.
#include "Classes/common/RowFit.h"

#include <algorithm>
#include <optional>

#include "addon/PointForms.h"
#include "engine/scene/Node.h"

namespace {
enum class Axis { across, up };

// The smallest span that covers the cluster's visible nodes along one axis, or none if there are
// none: nodes at 10 to 30 and 25 to 60 give 10 to 60.
std::optional<RowSpan> spanOf(const std::vector<engine::Node*>& cluster, Axis axis) {
    std::optional<RowSpan> span;
    for (const engine::Node* node : cluster) {
        if (!node || !node->isVisible()) continue;
        const engine::Rect box = node->boundingBox();
        const RowSpan extent = axis == Axis::across ? RowSpan{box.minX(), box.maxX()} : RowSpan{box.minY(), box.maxY()};
        // The first box starts the span, so that zero does not creep in as a false end.
        if (!span) span = extent;
        span->minX = std::min(span->minX, extent.minX);
        span->maxX = std::max(span->maxX, extent.maxX);
    }
    return span;
}

bool fit(const std::vector<std::vector<engine::Node*>>& clusters, float min, float max, float gap, Axis axis) {
    std::vector<RowSpan> spans;
    // Clusters without a visible node are left out of the fitting, so slide i belongs to
    // measured[i] and not to clusters[i]. The pointers refer to the caller's list, which outlives
    // this call.
    std::vector<const std::vector<engine::Node*>*> measured;
    for (const auto& cluster : clusters)
        if (std::optional<RowSpan> span = spanOf(cluster, axis)) {
            spans.push_back(*span);
            measured.push_back(&cluster);
        }
    const std::optional<std::vector<float>> slides = fitRow(spans, min, max, gap);
    // This check comes before any node is moved, so a failed fit leaves the whole row as it was.
    if (!slides) return false;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const float slide = (*slides)[i];
        const engine::Vec2 by = axis == Axis::across ? engine::Vec2{slide, 0} : engine::Vec2{0, slide};
        // Hidden nodes took no part in the measuring but slide along too, so they stand in the
        // right place beside the others when shown later.
        for (engine::Node* node : *measured[i])
            if (node) node->setPosition(node->position() + by);
    }
    return true;
}
}  // namespace

bool fitClusters(const std::vector<std::vector<engine::Node*>>& clusters, float minX, float maxX, float gap) {
    return fit(clusters, minX, maxX, gap, Axis::across);
}

bool fitColumn(const std::vector<std::vector<engine::Node*>>& clusters, float minY, float maxY, float gap) {
    return fit(clusters, minY, maxY, gap, Axis::up);
}
