// The user storage opening any file as its backing file. A file that does not
// read is set aside intact and the storage starts empty; a file that reads
// gives values that survive a change, a flush and a reopen unchanged.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/plist/Plist.h"
#include "engine/storage/UserDefault.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

fs::path folder, file;

struct Reading {
    int integer;
    bool boolean;
    std::string text;
    bool operator==(const Reading&) const = default;
};

Reading read(const std::string& key) {
    auto& storage = engine::UserDefault::shared();
    return {storage.getInteger(key, -7), storage.getBool(key, true), storage.getString(key, "<none>")};
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    folder = fuzz::scratchFolder("storage");
    file = folder / "UserDefault.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary).write(input.data(), std::streamsize(input.size()));

    auto& storage = engine::UserDefault::shared();
    storage.open(file);
    engine::PlistResult parsed = engine::parsePlist(input);
    auto* dict = dynamic_cast<engine::Dictionary*>(parsed.root.get());
    if (!dict) {
        // Set aside under a new name, byte for byte; the storage starts empty.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        FUZZ_CHECK(files.size() == 1 && files[0] != file);
        FUZZ_CHECK(contentsOf(files[0]) == input);
        FUZZ_CHECK(!storage.has("counter"));
        return 0;
    }
    std::vector<std::pair<std::string, Reading>> before;
    for (const auto& [key, value] : *dict) {
        if (before.size() == 32) break;
        if (key != "counter") before.emplace_back(key, read(key));
    }
    storage.setInteger("counter", int(size));
    FUZZ_CHECK(storage.flush());
    storage.open(file);
    FUZZ_CHECK(storage.getInteger("counter") == int(size));
    for (const auto& [key, reading] : before) FUZZ_CHECK(read(key) == reading);
    return 0;
}
