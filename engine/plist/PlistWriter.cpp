// The XML property-list writer, in the layout plistlib and Apple's tools
// write: tab indentation, one element per line, escaped text.
#include <cstdio>
#include <fstream>

#include "engine/plist/Plist.h"
#include "engine/plist/PlistSyntax.h"

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// What XML cannot carry is written as U+FFFD (see plistsyntax::repairText;
// control characters here), never as a file the reader or others refuse.
void appendEscaped(std::string& out, std::string_view text) {
    // Declared outside the branch because `text` may become a view of it and is read until the
    // loop ends. ASCII text skips the copy.
    std::string repaired;
    if (!plistsyntax::isAscii(text)) {
        repaired = text;
        plistsyntax::repairText(repaired);
        text = repaired;
    }
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;  // a raw one would read back as a line feed
        case '\t':
        case '\n': out += c; break;
        default:
            // Without the cast, a signed char would make the bytes of multi-byte characters
            // negative, and each would be replaced.
            if (static_cast<unsigned char>(c) < 0x20) out += kReplacement;
            else out += c;
        }
    }
}

void appendBase64(std::string& out, std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Packs up to three bytes into 24 bits, with missing ones left zero. "Ma" gives 0x4D6100,
        // whose six-bit groups 19, 22 and 4 become "TWE", then "=" stands for the absent third
        // byte.
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Digits[(group >> 18) & 63];
        out += kBase64Digits[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64Digits[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64Digits[group & 63] : '=';
    }
}

// Appends elements to a string the caller owns, which must outlive the writer. value() picks the
// form and the containers call it again for their items with depth + 1; each element ends its own
// line, so the next can start by indenting.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void value(const Ref* object, int depth) {
        if (auto* dict = dynamic_cast<const Dictionary*>(object)) return dictionary(*dict, depth);
        if (auto* array = dynamic_cast<const Array*>(object)) return list(*array, depth);
        // Tried before String, so that a scalar that is also a String keeps its own element
        // instead of coming out as plain text. An object matching no case writes nothing, which is
        // why callers ask writable() first.
        if (auto* scalar = dynamic_cast<const PlistScalar*>(object)) return typed(*scalar, depth);
        if (auto* text = dynamic_cast<const String*>(object)) return element(depth, "string", text->str());
    }

    // Objects other than dictionaries, arrays and strings have no plist form.
    static bool writable(const Ref* object) {
        // A null pointer fails all three casts, so null is not writable.
        return dynamic_cast<const Dictionary*>(object) || dynamic_cast<const Array*>(object) || dynamic_cast<const String*>(object);
    }

private:
    void indent(int depth) { out_.append(static_cast<size_t>(depth), '\t'); }

    void element(int depth, const char* name, std::string_view text) {
        indent(depth);
        out_ += '<';
        out_ += name;
        out_ += '>';
        appendEscaped(out_, text);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }

    void dictionary(const Dictionary& dict, int depth) {
        indent(depth);
        // Tests the dictionary itself, not what will be written: one holding only unwritable items
        // still gets an opening and a closing tag.
        if (dict.empty()) {
            out_ += "<dict/>\n";
            return;
        }
        out_ += "<dict>\n";
        for (const auto& [key, item] : dict) {
            // Skipped before the key is written, since a key without a value would break the
            // pairing inside the element.
            if (!writable(item.get())) continue;
            element(depth + 1, "key", key);
            value(item.get(), depth + 1);
        }
        indent(depth);
        out_ += "</dict>\n";
    }

    void list(const Array& array, int depth) {
        indent(depth);
        if (array.empty()) {
            out_ += "<array/>\n";
            return;
        }
        out_ += "<array>\n";
        // Unwritable items leave no placeholder, so later ones move up: a null between two strings
        // yields an array of two.
        for (const auto& item : array)
            if (writable(item.get())) value(item.get(), depth + 1);
        indent(depth);
        out_ += "</array>\n";
    }

    void typed(const PlistScalar& scalar, int depth) {
        switch (scalar.kind()) {
        case PlistKind::String: return element(depth, "string", scalar.str());
        case PlistKind::Integer: return checkedElement(depth, "integer", scalar.str(), plistsyntax::isInteger);
        case PlistKind::Real: return checkedElement(depth, "real", scalar.str(), plistsyntax::isReal);
        case PlistKind::Date: return checkedElement(depth, "date", scalar.str(), plistsyntax::isDate);
        case PlistKind::True:
        case PlistKind::False:
            indent(depth);
            out_ += scalar.kind() == PlistKind::True ? "<true/>\n" : "<false/>\n";
            return;
        case PlistKind::Data:
            indent(depth);
            out_ += "<data>";
            // The bytes go out unescaped: base64 digits include no markup characters, and
            // appendEscaped would alter binary content.
            appendBase64(out_, scalar.str());
            out_ += "</data>\n";
            return;
        }
    }

    // Text its element cannot hold is kept as a string rather than written
    // as a file no reader accepts.
    void checkedElement(int depth, const char* name, std::string_view text, bool (*valid)(std::string_view)) {
        // An Integer scalar holding "12a" becomes `<string>12a</string>`; "0x1F" passes and is
        // written just as spelled, not converted to decimal.
        element(depth, valid(text) ? name : "string", text);
    }

    std::string& out_;
};

}  // namespace

std::string escapePlistText(std::string_view text) {
    std::string out;
    // Only a starting capacity, as escaping can lengthen the text: "&" alone grows to five bytes.
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

std::string writePlist(const Ref* root) {
    // Folds an unsupported root into the null case, so both produce a complete document with an
    // empty dictionary.
    if (!Writer::writable(root)) root = nullptr;
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    if (root) {
        Writer(out).value(root, 0);
    } else {
        out += "<dict/>\n";
    }
    out += "</plist>\n";
    return out;
}

bool writePlistFile(const Ref* root, const std::string& path) {
    std::string text = writePlist(root);
    // Binary mode keeps line feeds from being translated on Windows, so the file holds exactly the
    // bytes of `text`.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes buffered output, so a late write error is recorded before the stream state
    // is returned. A failed open also ends as false, because the stream stays in its failed state.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace engine
