// Recursive-descent XML property-list reader.
#include "tools/assetgen/PlistRead.h"

#include <cstring>

namespace assetgen {
namespace {

class Parser {
public:
    explicit Parser(const std::string& xml) : xml_(xml) {}

    bool parseDocument(PlistNode& root, std::string& error) {
        skipProlog();
        if (!expectTag("plist", true)) return fail(error, "no <plist> element");
        skipSpace();
        if (!parseValue(root)) return fail(error, problem_.empty() ? "bad value" : problem_);
        skipSpace();
        if (!consume("</plist>")) return fail(error, "no </plist> at the end");
        return true;
    }

private:
    bool fail(std::string& error, const std::string& message) {
        int line = 1;
        for (size_t i = 0; i < pos_ && i < xml_.size(); ++i) line += xml_[i] == '\n';
        error = "line " + std::to_string(line) + ": " + message;
        return false;
    }
    void skipSpace() {
        while (true) {
            while (pos_ < xml_.size() && std::strchr(" \t\r\n", xml_[pos_])) ++pos_;
            if (xml_.compare(pos_, 4, "<!--") != 0) return;
            const size_t end = xml_.find("-->", pos_);
            pos_ = end == std::string::npos ? xml_.size() : end + 3;
        }
    }
    void skipProlog() {
        while (true) {
            skipSpace();
            if (xml_.compare(pos_, 2, "<?") == 0 || xml_.compare(pos_, 2, "<!") == 0) {
                const size_t end = xml_.find('>', pos_);
                pos_ = end == std::string::npos ? xml_.size() : end + 1;
            } else {
                return;
            }
        }
    }
    bool consume(const char* text) {
        skipSpace();
        const size_t n = std::strlen(text);
        if (xml_.compare(pos_, n, text) != 0) return false;
        pos_ += n;
        return true;
    }
    // Reads "<name ...>" (attributes ignored); sets selfClosing for "<name/>".
    bool expectTag(const char* name, bool allowAttributes, bool* selfClosing = nullptr) {
        skipSpace();
        const size_t n = std::strlen(name);
        if (xml_.compare(pos_, 1 + n, std::string("<") + name) != 0) return false;
        const char after = pos_ + 1 + n < xml_.size() ? xml_[pos_ + 1 + n] : '\0';
        if (after != '>' && after != '/' && !(allowAttributes && after == ' ')) return false;
        const size_t end = xml_.find('>', pos_);
        if (end == std::string::npos) return false;
        if (selfClosing) *selfClosing = xml_[end - 1] == '/';
        pos_ = end + 1;
        return true;
    }
    bool readText(const char* closing, std::string& out) {
        const size_t end = xml_.find(closing, pos_);
        if (end == std::string::npos) return false;
        out = decode(xml_.substr(pos_, end - pos_));
        pos_ = end + std::strlen(closing);
        return true;
    }
    static std::string decode(const std::string& raw) {
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            static const std::pair<const char*, char> entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (const auto& [name, c] : entities)
                if (raw.compare(i, std::strlen(name), name) == 0) {
                    out += c;
                    i += std::strlen(name) - 1;
                    matched = true;
                    break;
                }
            if (!matched) out += raw[i];
        }
        return out;
    }
    bool parseValue(PlistNode& node) {
        skipSpace();
        bool selfClosing = false;
        if (expectTag("dict", false, &selfClosing)) {
            node.type = PlistNode::Type::Dict;
            return selfClosing || parseDict(node);
        }
        if (expectTag("array", false, &selfClosing)) return selfClosing ? (node.type = PlistNode::Type::Array, true) : parseArray(node);
        if (expectTag("string", false, &selfClosing)) {
            node.type = PlistNode::Type::String;
            return selfClosing || readText("</string>", node.text);
        }
        for (const char* scalar : {"integer", "real", "date", "data"})
            if (expectTag(scalar, false)) {
                node.type = PlistNode::Type::Scalar;
                return readText((std::string("</") + scalar + ">").c_str(), node.text);
            }
        if (consume("<true/>") || consume("<false/>")) {
            node.type = PlistNode::Type::Scalar;
            return true;
        }
        problem_ = "unknown element";
        return false;
    }
    bool parseDict(PlistNode& node) {
        node.type = PlistNode::Type::Dict;
        while (!consume("</dict>")) {
            std::string key;
            if (!expectTag("key", false) || !readText("</key>", key)) {
                problem_ = "expected <key> in <dict>";
                return false;
            }
            PlistNode value;
            if (!parseValue(value)) return false;
            node.entries.emplace_back(key, std::move(value));
        }
        return true;
    }
    bool parseArray(PlistNode& node) {
        node.type = PlistNode::Type::Array;
        while (!consume("</array>")) {
            PlistNode value;
            if (!parseValue(value)) return false;
            node.items.push_back(std::move(value));
        }
        return true;
    }

    const std::string& xml_;
    size_t pos_ = 0;
    std::string problem_;
};

}  // namespace

const PlistNode* PlistNode::find(const std::string& key) const {
    for (const auto& [name, value] : entries)
        if (name == key) return &value;
    return nullptr;
}

bool parsePlist(const std::string& xml, PlistNode& root, std::string& error) {
    root = {};
    return Parser(xml).parseDocument(root, error);
}

void collectStrings(const PlistNode& node, std::vector<std::string>& out) {
    if (node.type == PlistNode::Type::String) out.push_back(node.text);
    for (const auto& [key, value] : node.entries) collectStrings(value, out);
    for (const auto& item : node.items) collectStrings(item, out);
}

}  // namespace assetgen
