// The user storage: typed values in memory, an XML property list on disk.
#include "engine/storage/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/core/Text.h"
#include "engine/plist/Plist.h"
#include "engine/storage/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Uses UTC, so the names sort by time whatever the local zone is.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves an unreadable file out of the way under a name that is not taken yet; returns that name ("" when it stayed).
fs::path setAside(const fs::path& file, const std::string& reason) {
    fs::path aside = file;
    aside += ".broken-" + timestamp();
    std::error_code error;
    // The plain name is tried first, then "-1", "-2" and so on are added while the name is taken,
    // as happens when two files are set aside within the same second.
    for (int n = 1; fs::exists(aside, error); ++n) {
        aside = file;
        aside += ".broken-" + timestamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, error);
    log("UserDefault: warning: %s: %s; moved to %s, starting from defaults", file.c_str(), reason.c_str(),
        error ? "(rename failed)" : aside.c_str());
    return error ? fs::path() : aside;
}

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so each round continues after the bytes already
        // accepted; a call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const fs::path& folder) {
    // A rename changes the folder's entries, not the file's data, so the folder needs an fsync of
    // its own for the new name to last. An empty path stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

UserDefault& UserDefault::shared() {
    static UserDefault storage;
    return storage;
}

UserDefault::UserDefault() : path_("UserDefault.xml") {}

void UserDefault::open(const fs::path& file) {
    // Loads at once, and values set earlier but not flushed are dropped with the old dictionary.
    path_ = file;
    load();
}

std::size_t UserDefault::keyCount() const { return values().size(); }

Dictionary& UserDefault::values() const {
    if (!loaded_) load();
    return *values_;
}

void UserDefault::load() const {
    const fs::path& file = path_;
    // Set before anything can fail: after a failed load the storage stays empty and usable, and
    // values() does not try the file again on each access.
    loaded_ = true;
    values_ = makeRef<Dictionary>();
    setAside_.clear();
    std::error_code error;
    if (!fs::exists(file, error)) return;
    if (!fs::is_regular_file(file, error)) {
        log("UserDefault: warning: %s is not a file; starting from defaults", file.c_str());
        return;
    }
    // The path is made absolute because FileUtils would look for a relative name under its search
    // roots and not in the working folder.
    auto contents = FileUtils::shared().readFile(fs::absolute(file, error).string());
    if (!contents) {
        setAside_ = setAside(file, "cannot be read");
        return;
    }
    PlistResult result = parsePlist(*contents, file.string(), {.keepKinds = true});
    if (!result) {
        setAside_ = setAside(file, result.error.describe());
        return;
    }
    auto* dict = dynamic_cast<Dictionary*>(result.root.get());
    if (!dict) {
        setAside_ = setAside(file, "the root is not a dict");
        return;
    }
    // The parsed dictionary replaces the empty one only here, so each early return above leaves
    // the storage at its defaults.
    values_ = RefPtr<Dictionary>(dict);
}

const String* UserDefault::find(const std::string& key) const { return values().getAs<String>(key); }

int UserDefault::getInteger(const std::string& key, int defaultValue) const {
    const String* value = find(key);
    if (!value) return defaultValue;
    // A loaded boolean is recognised by its kind before its text is tried as a number. The cast
    // gives null for a plain String, which then goes by its text alone.
    auto* scalar = dynamic_cast<const PlistScalar*>(value);
    if (scalar && scalar->kind() == PlistKind::True) return 1;
    if (scalar && scalar->kind() == PlistKind::False) return 0;
    return leadingInteger(value->str()).value_or(defaultValue);
}

bool UserDefault::getBool(const std::string& key, bool defaultValue) const {
    const String* value = find(key);
    if (!value) return defaultValue;
    // Goes by the text and not by the kind, so the "1" or "0" that setBool stores is handled by
    // the number branch below.
    const std::string& text = value->str();
    if (text == "true" || text == "YES") return true;
    if (text == "false" || text == "NO") return false;
    const std::optional<int> number = leadingInteger(text);
    return number ? *number != 0 : defaultValue;
}

std::string UserDefault::getString(const std::string& key, const std::string& defaultValue) const {
    const String* value = find(key);
    return value ? value->str() : defaultValue;
}

bool UserDefault::has(const std::string& key) const { return values().get(key) != nullptr; }

void UserDefault::setInteger(const std::string& key, int value) {
    values().set(key, makeRef<PlistScalar>(PlistKind::Integer, std::to_string(value)).get());
}

void UserDefault::setBool(const std::string& key, bool value) {
    values().set(key, makeRef<PlistScalar>(value ? PlistKind::True : PlistKind::False, value ? "1" : "0").get());
}

void UserDefault::setString(const std::string& key, const std::string& value) {
    values().set(key, makeRef<PlistScalar>(PlistKind::String, value).get());
}

void UserDefault::remove(const std::string& key) { values().remove(key); }

bool UserDefault::flush() {
    // values() loads the file first when nothing has been read yet, so a flush as the very first
    // call does not wipe what is on disk.
    std::string text = writePlist(&values());
    fs::path folder = path_.parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    // The temporary file sits beside the target because a rename cannot cross file systems.
    fs::path temporary = path_;
    temporary += ".tmp";  // one writer per file; a kill leaves at most this one behind

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The data must be on disk before the rename; otherwise a power loss could leave the final
    // name on a file without its contents. O_TRUNC above clears what a killed flush left behind.
    bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    // close can still report a write error, so its result counts before the old file is replaced.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!ok) {
        log("UserDefault: cannot write %s: %s", path_.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is already in place here, so a failed folder sync is logged but does not fail
    // the flush.
    if (!syncFolder(folder)) log("UserDefault: cannot sync the folder of %s", path_.c_str());
    if (flushListener_) flushListener_();
    return true;
}

}  // namespace engine
