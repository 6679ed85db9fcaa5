// The job runner: incremental stamps, reruns on change, failures, stage order.
#include "tools/assetgen/Driver.h"
#include "tools/assetgen/Output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

namespace assetgen {
namespace {

// Runs small text jobs in a folder of the test's own and judges the runner by its counts, its
// messages and the files it leaves. A job from textJob writes its recipe as its output and counts
// the call. Repeated runs within a test share the folder, so what one run leaves there decides
// what the next one skips.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name give each test its own folder, so tests running at the same
        // time do not see each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("assetgen-driver-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    Job textJob(const std::string& output, const std::string& recipe) {
        // The job keeps a pointer to the fixture for counting, so it must not outlive the test.
        // Output and recipe are captured by value.
        return {{output}, recipe, [this, output, recipe](const std::filesystem::path& out, std::string& error) {
                    ++makes_;
                    return writeTextFile(out / output, recipe, error);
                }};
    }
    RunSummary run(const std::vector<Job>& jobs) { return runJobs(jobs, folder_, {.threads = 2, .quiet = true}); }

    std::filesystem::path folder_;
    // Atomic because two worker threads may make jobs at the same moment.
    std::atomic<int> makes_{0};
};

TEST_F(DriverTest, SkipsUnchangedJobsAndRerunsChangedOrMissingOnes) {
    EXPECT_EQ(run({textJob("a.txt", "1"), textJob("b/c.txt", "1")}).made, 2u);
    const RunSummary again = run({textJob("a.txt", "1"), textJob("b/c.txt", "1")});
    EXPECT_EQ(again.made, 0u);
    EXPECT_EQ(again.upToDate, 2u);

    EXPECT_EQ(run({textJob("a.txt", "2"), textJob("b/c.txt", "1")}).made, 1u);   // recipe changed
    std::filesystem::remove(folder_ / "b/c.txt");
    EXPECT_EQ(run({textJob("a.txt", "2"), textJob("b/c.txt", "1")}).made, 1u);   // output deleted
    // The four runs made 2, 0, 1 and 1 jobs. Counting the calls themselves shows that skipped jobs
    // really did not run.
    EXPECT_EQ(makes_, 4);
}

TEST_F(DriverTest, AFailedJobReportsItsMessageAndRunsAgainNextTime) {
    Job failing{{"x.png"}, "1", [](const std::filesystem::path&, std::string& error) {
                    error = "no paint";
                    return false;
                }};
    const RunSummary summary = run({failing});
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures.front(), "x.png: no paint");
    // This job has the same output and recipe as the failed one and is still made, so a failure is
    // not remembered as up to date.
    EXPECT_EQ(run({textJob("x.png", "1")}).made, 1u);
}

TEST_F(DriverTest, LaterStagesSeeWhatEarlierStagesWrote) {
    std::vector<Job> jobs;
    Job gather{{"all.txt"}, "1", [](const std::filesystem::path& out, std::string& error) {
                   std::string content;
                   for (int i = 0; i < 20; ++i) {
                       std::string part;
                       // The comma expression stores the message and then returns false.
                       if (!readTextFile(out / ("part" + std::to_string(i)), part)) return error = "part missing", false;
                       content += part;
                   }
                   return writeTextFile(out / "all.txt", content, error);
               }};
    // The gathering job is first in the list, so only its later stage makes it wait for the 20
    // parts. Side by side with them, it could look for a part not yet written.
    gather.stage = 1;
    jobs.push_back(gather);
    for (int i = 0; i < 20; ++i) jobs.push_back(textJob("part" + std::to_string(i), "p"));
    const RunSummary summary = run(jobs);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(summary.failures.empty()) << summary.failures.front();
    EXPECT_EQ(summary.made, 21u);
}

TEST(JobValidation, RejectsTwoJobsWithTheSameOutput) {
    const auto make = [](const std::filesystem::path&, std::string&) { return true; };
    // The recipes differ, but sharing an output is enough for a conflict. The pair gives one
    // message, not one for each job.
    const auto problems = validateJobs({{{"a.png"}, "1", make}, {{"a.png"}, "2", make}});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(), "two jobs make a.png");
}

}  // namespace
}  // namespace assetgen
