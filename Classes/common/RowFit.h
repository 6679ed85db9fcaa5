// The layout rule's row fitting (addon/PointForms `fitRow`) over nodes: the
// clusters of a row, left to right, each a list of nodes that move together,
// slid the least that keeps them between two ends and `gap` apart. A column
// is the same upwards: clusters from bottom to top, slid up or down.
#pragma once

#include <vector>

namespace engine {
class Node;
}

// False (nothing moved) when the clusters are too wide for the room.
bool fitClusters(const std::vector<std::vector<engine::Node*>>& clusters, float minX, float maxX, float gap);
// False (nothing moved) when the clusters are too tall for the room.
bool fitColumn(const std::vector<std::vector<engine::Node*>>& clusters, float minY, float maxY, float gap);
