// Resource lookup over the search roots, and whole-file reads.
#include "engine/storage/FileUtils.h"

#include <fstream>
#include <system_error>

namespace engine {
namespace {

bool isRegularFile(const std::filesystem::path& path) {
    // The error_code overload makes a failed check return false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A relative name may not leave its root: no ".." component anywhere.
bool climbsOut(const std::filesystem::path& name) {
    // Compares whole components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : name)
        if (part == "..") return true;
    return false;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchRoots(std::vector<std::filesystem::path> roots) {
    roots_ = std::move(roots);
    ++searchGeneration_;
}

void FileUtils::addSearchRoot(std::filesystem::path root) {
    roots_.push_back(std::move(root));
    ++searchGeneration_;
}

void FileUtils::setResourceDirectory(std::string directory) {
    resourceDirectory_ = std::move(directory);
    ++searchGeneration_;
}

void FileUtils::setLanguageDirectory(std::string directory) {
    languageDirectory_ = std::move(directory);
    ++searchGeneration_;
}

std::string FileUtils::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    std::filesystem::path path(name);
    // An absolute name skips the roots and the ".." check and comes back unchanged when the file
    // exists.
    if (path.is_absolute()) return isRegularFile(path) ? name : std::string();
    if (climbsOut(path)) return {};
    for (const auto& root : roots_) {
        // With root "assets", language "lang/en", resource "normal" and name "a.png" the tries are
        // assets/lang/en/a.png, assets/normal/a.png and assets/a.png, and only then the next root.
        for (const std::string* directory : {&languageDirectory_, &resourceDirectory_}) {
            // An empty directory would turn the candidate into the plain root path and so try the
            // root ahead of its turn.
            if (directory->empty()) continue;
            auto candidate = root / *directory / path;
            if (isRegularFile(candidate)) return candidate.string();
        }
        auto candidate = root / path;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return {};
}

std::optional<std::string> FileUtils::readFile(const std::string& name) const {
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string contents;
    file.seekg(0, std::ios::end);
    auto size = file.tellg();
    // An empty file skips the read and gives an empty string, which callers can tell from the
    // nullopt of a missing file.
    if (size > 0) {
        contents.resize(static_cast<size_t>(size));
        file.seekg(0);
        file.read(contents.data(), size);
        // A short read counts as a failure, so truncated contents are not passed on.
        if (file.gcount() != size) return std::nullopt;
    }
    return contents;
}

}  // namespace engine
