// The main of every test program: GoogleTest's, with the release pool drained
// after each test, so that what a test autoreleased is gone before the next
// one starts and before the sanitizer build's leak check at exit (which would
// otherwise find the pool's objects once the pool itself is destroyed).
#include <gtest/gtest.h>

#include "engine/core/Ref.h"

namespace {

class DrainReleasePool : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { drain(); }
    void OnTestProgramEnd(const testing::UnitTest&) override { drain(); }

    // Releasing may autorelease more (a node's children); a few rounds take all.
    static void drain() {
        for (int round = 0; round < 8 && engine::ReleasePool::shared().size() > 0; ++round)
            engine::ReleasePool::shared().drain();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DrainReleasePool);
    return RUN_ALL_TESTS();
}
