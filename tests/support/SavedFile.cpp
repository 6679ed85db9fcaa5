// Reading the storage's backing file back.
#include "tests/support/SavedFile.h"

#include "engine/plist/Plist.h"

// Reads the file from disk on each call and turns both a missing file and a null parse result into
// a fresh empty dictionary.
engine::RefPtr<engine::Dictionary> readSavedFile(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return engine::makeRef<engine::Dictionary>();
    engine::RefPtr<engine::Dictionary> saved = engine::readPlistDictionary(file.string());
    return saved ? saved : engine::makeRef<engine::Dictionary>();
}
