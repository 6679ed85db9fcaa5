#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/WorkerPool.h"

using namespace engine;

// Every piece runs exactly once per call, over many calls in a row (a worker
// slow to wake must not take a piece of the next call), and a call made from
// inside a piece runs there instead of waiting on the busy pool.
TEST(WorkerPool, RunsEveryPieceOnceAndNestedCallsInline) {
    for (int threads : {1, 2, 5}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        for (int round = 0; round < 200; ++round) {
            const int count = round % 17;
            std::vector<std::atomic<int>> runs(std::size_t(count) + 1);
            pool.run(count, [&](int i) {
                runs[std::size_t(i)]++;
                if (i == 0) pool.run(3, [&](int j) { if (j == 2) runs[std::size_t(count)]++; });
            });
            for (int i = 0; i < count; ++i) ASSERT_EQ(runs[std::size_t(i)], 1) << threads << " " << round << " " << i;
            ASSERT_EQ(runs[std::size_t(count)], count > 0 ? 1 : 0);
        }
    }
}
