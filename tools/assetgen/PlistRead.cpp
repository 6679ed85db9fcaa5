// The tool's view of a property list, read by the engine's reader (the one
// the game uses), so the tool checks files exactly as the game will read them.
#include "tools/assetgen/PlistRead.h"

#include "engine/plist/Plist.h"

namespace assetgen {
namespace {

PlistNode toNode(const engine::Ref* object) {
    PlistNode node;
    if (auto* dict = dynamic_cast<const engine::Dictionary*>(object)) {
        node.type = PlistNode::Type::Dict;
        for (const auto& [key, value] : *dict) node.entries.emplace_back(key, toNode(value.get()));
    } else if (auto* array = dynamic_cast<const engine::Array*>(object)) {
        node.type = PlistNode::Type::Array;
        for (const auto& item : *array) node.items.push_back(toNode(item.get()));
    } else if (auto* text = dynamic_cast<const engine::String*>(object)) {
        // Typed scalars come as PlistScalar; only <string> elements are plain Strings.
        node.type = dynamic_cast<const engine::PlistScalar*>(text) ? PlistNode::Type::Scalar : PlistNode::Type::String;
        node.text = text->str();
    }
    return node;
}

}  // namespace

const PlistNode* PlistNode::find(const std::string& key) const {
    for (const auto& [name, value] : entries)
        if (name == key) return &value;
    return nullptr;
}

bool parsePlist(const std::string& xml, PlistNode& root, std::string& error) {
    root = {};
    engine::PlistReadOptions options;
    options.keepKinds = true;
    const engine::PlistResult result = engine::parsePlist(xml, "<memory>", options);
    if (!result) {
        error = "line " + std::to_string(result.error.line) + ": " + result.error.message;
        return false;
    }
    root = toNode(result.root.get());
    return true;
}

void collectStrings(const PlistNode& node, std::vector<std::string>& out) {
    if (node.type == PlistNode::Type::String) out.push_back(node.text);
    for (const auto& [key, value] : node.entries) collectStrings(value, out);
    for (const auto& item : node.items) collectStrings(item, out);
}

}  // namespace assetgen
