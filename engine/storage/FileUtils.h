// Finding and reading resource files. Resource roots are searched in order;
// within each root the language directory (for example "lang/en") is tried
// first, then the resource directory (for example "normal"), then the root
// itself. Absolute paths are used as they are.
//
// Does not: choose the roots (the front end names the assets folder) or
// cache file contents.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    void setSearchRoots(std::vector<std::filesystem::path> roots);
    void addSearchRoot(std::filesystem::path root);
    const std::vector<std::filesystem::path>& searchRoots() const { return roots_; }
    void setResourceDirectory(std::string directory);
    const std::string& resourceDirectory() const { return resourceDirectory_; }
    // The folder of the chosen language's own files; empty: none.
    void setLanguageDirectory(std::string directory);
    const std::string& languageDirectory() const { return languageDirectory_; }

    // Changes whenever the roots, the resource or the language directory change, so a
    // caller that remembers where names were found knows to look again.
    unsigned searchGeneration() const { return searchGeneration_; }

    // The full path of an existing file, or an empty string when none is found.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    // The whole file, or nothing when it cannot be found or read.
    std::optional<std::string> readFile(const std::string& name) const;

private:
    std::vector<std::filesystem::path> roots_;
    std::string resourceDirectory_;
    std::string languageDirectory_;
    unsigned searchGeneration_ = 0;
};

}  // namespace engine
