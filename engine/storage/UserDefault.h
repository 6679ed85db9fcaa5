// The key-value user storage: integers, booleans and strings with defaults,
// kept in memory and written to an XML property list on flush.
//
// A flush replaces the file atomically (temporary file, fsync, rename, fsync
// of the folder), so a kill at any moment leaves the old or the new file. A
// file that cannot be read is set aside under a new name with a warning and
// the storage starts empty. Values set without a flush are readable at once.
//
// On disk integers are <integer>, booleans <true/> or <false/>, strings
// <string>. Reads convert between kinds: a boolean reads as integer 1 or 0,
// text reads as the integer it starts with (the default when it starts with
// none) and as a boolean "true"/"YES", "false"/"NO" or non-zero.
//
// Does not: choose the file's folder (the front end names the data folder)
// or know the game's keys.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

class UserDefault {
public:
    static UserDefault& shared();

    // Where the backing file lives; reloads from it. The front ends call this
    // once at start. Without it, "UserDefault.xml" in the working folder is
    // read on first use.
    void open(const std::filesystem::path& file);
    const std::filesystem::path& path() const { return path_; }
    // Where the last load moved a file it could not read ("" when it read the
    // file or found none), so a front end can tell the player once.
    const std::filesystem::path& setAsidePath() const {
        values();
        return setAside_;
    }

    int getInteger(const std::string& key, int defaultValue = 0) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    bool has(const std::string& key) const;
    // How many keys hold a value (each an engine object: saved progress grows by them).
    std::size_t keyCount() const;

    void setInteger(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes every value to the file. Returns false (and logs) when the file cannot be written.
    bool flush();
    // Runs after every flush that wrote the file. A platform whose files stay
    // in memory until copied to lasting storage (a browser's IndexedDB) starts
    // that copy here; the flush is done for it when the copy has completed.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }

private:
    UserDefault();
    const String* find(const std::string& key) const;
    Dictionary& values() const;  // loads the file on first use
    void load() const;

    std::filesystem::path path_;
    mutable RefPtr<Dictionary> values_;
    mutable bool loaded_ = false;
    mutable std::filesystem::path setAside_;
    std::function<void()> flushListener_;
};

}  // namespace engine
