// Per-test scratch folders.
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "<suite>.<test>" (parameterised names keep their "/"-free form), or the process id outside a test.
std::string testOwner() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return "pid-" + std::to_string(::getpid());
    std::string owner = std::string(test->test_suite_name()) + "." + test->name();
    // A parameterised test's name holds slashes: "Sizes/Grid.Fits/0" becomes "Sizes_Grid.Fits_0",
    // one folder instead of nested ones.
    for (char& c : owner)
        if (c == '/') c = '_';
    return owner;
}

}  // namespace

fs::path scratchDir(const std::string& name) {
    fs::path dir = fs::path(FINDIFF_SCRATCH_ROOT) / program_invocation_short_name / testOwner();
    if (!name.empty()) dir /= name;
    // A missing folder is no error here. Calling scratchDir() after scratchDir("data") deletes
    // data too, since it lies inside.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeFile(const fs::path& path, const std::string& contents) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so a test can read the file back
    // at once.
    std::ofstream(path, std::ios::binary) << contents;
}
