// Which parts of the source tree may include which: the layers the build's
// targets stand for (engine, addon, the rule tables, the game), read from the
// #include lines of the sources themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;  // relative to the source tree
    std::string path;  // as written between the quotes
};

bool isSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".c";
}

// The quoted includes of every source under `folder` (relative to the source tree).
std::vector<Include> quotedIncludes(const std::string& folder) {
    const fs::path root = FINDIFF_SOURCE_DIR;
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || !isSource(entry.path())) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
            const std::size_t open = line.find('"', hash);
            const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close == std::string::npos) continue;
            found.push_back({fs::relative(entry.path(), root).generic_string(), line.substr(open + 1, close - open - 1)});
        }
    }
    return found;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

struct Layer {
    const char* folder;
    std::vector<std::string> forbidden;  // include prefixes the folder may not use
    std::vector<std::string> allowedOnly;  // when not empty: the only quoted prefixes it may use
};

TEST(IncludeRules, EachLayerIncludesOnlyWhatLiesBelowIt) {
    const Layer layers[] = {
        {"engine", {"Classes/", "addon/", "apps/", "tools/", "jni/"}, {}},
        // The bottom of the engine: a module above installs a hook (the assertion handler) instead.
        {"engine/base", {}, {"engine/base/", "engine/core/"}},
        {"engine/core", {}, {"engine/base/", "engine/core/"}},
        // A renderer draws the list it is given; the front end tells the application.
        {"engine/render", {"engine/app/", "engine/scene/", "engine/nodes/", "engine/messagebox/"}, {}},
        {"addon", {"Classes/", "apps/", "tools/", "jni/"}, {}},
        // Node-free and storage-free: a rule names things, progress maps them to keys.
        {"Classes/rules", {}, {"Classes/rules/"}},
        // The panels close through the opener their screen gives them, never by naming the screen.
        {"Classes/shop", {"Classes/menus/"}, {}},
        {"Classes/skills", {"Classes/menus/"}, {}},
    };
    for (const Layer& layer : layers) {
        for (const Include& include : quotedIncludes(layer.folder)) {
            for (const std::string& prefix : layer.forbidden)
                EXPECT_FALSE(startsWith(include.path, prefix)) << include.file << " includes " << include.path;
            if (layer.allowedOnly.empty()) continue;
            bool allowed = false;
            for (const std::string& prefix : layer.allowedOnly) allowed = allowed || startsWith(include.path, prefix);
            EXPECT_TRUE(allowed) << include.file << " includes " << include.path;
        }
    }
}

// The user storage is reached through Classes/progress/ alone (and the engine
// that holds it). Two files below the game keep their own reach: the
// description layer's toggle item shows a saved audio switch when it is built
// (addon/ cannot include Classes/), and the browser front end copies the
// storage file to lasting storage after each flush.
TEST(IncludeRules, OnlyProgressIncludesTheUserStorage) {
    const std::set<std::string> reachesOfTheirOwn = {
        "addon/kinds/CKMenuItems.cpp",
        "addon/GameLanguage.cpp",  // the language choice, a key of its own
        "apps/web/WebFrontEnd.cpp",
    };
    for (const char* folder : {"Classes", "addon", "apps", "jni"}) {
        for (const Include& include : quotedIncludes(folder)) {
            if (include.path != "engine/storage/UserDefault.h" || startsWith(include.file, "Classes/progress/")) continue;
            EXPECT_TRUE(reachesOfTheirOwn.count(include.file))
                << include.file << " includes the user storage; read and write progress through Classes/progress/Progress.h";
        }
    }
}

}  // namespace
