// Atomic writers for generated files.
#include "Output.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace assetgen {
namespace {

std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

bool prepareFolder(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
    return !ec;
}

bool moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) error = "cannot write " + file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
    if (!prepareFolder(file, error)) return false;
    cairo_surface_flush(surface);
    const auto temporary = temporaryNameFor(file);
    const cairo_status_t status = cairo_surface_write_to_png(surface, temporary.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return moveIntoPlace(temporary, file, error);
}

bool writeTextFile(const std::filesystem::path& file, const std::string& content, std::string& error) {
    if (!prepareFolder(file, error)) return false;
    const auto temporary = temporaryNameFor(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush()) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return moveIntoPlace(temporary, file, error);
}

bool readTextFile(const std::filesystem::path& file, std::string& content) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    return true;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace assetgen
