// The tool's view of an XML property list, to inspect what it and the
// hand-written screen descriptions contain: dicts (entries in file order),
// arrays, strings, and the other scalars kept as the engine's reader gives
// them (integers and reals as written, true "1", false "0"). The parsing is
// the engine's (engine/plist/Plist.h); this only reshapes its tree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

struct PlistNode {
    enum class Type { Dict, Array, String, Scalar } type = Type::String;
    std::string text;                                   // String and Scalar
    std::vector<std::pair<std::string, PlistNode>> entries;   // Dict, in file order
    std::vector<PlistNode> items;                       // Array

    const PlistNode* find(const std::string& key) const;
};

// Parses `xml`; on failure returns false with a message naming the line.
bool parsePlist(const std::string& xml, PlistNode& root, std::string& error);

// Every string value anywhere in the tree.
void collectStrings(const PlistNode& node, std::vector<std::string>& out);

}  // namespace assetgen
