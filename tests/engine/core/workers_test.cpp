#include "engine/core/workers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// With no threads the work is done by whoever takes it; with some it may be done anywhere. Either way its result
// is the caller's, and an exception comes back to it.
TEST(Workers, HandBackResultsAndErrorsWhateverTheirNumber) {
  for (const unsigned threads : {0u, 1u, 3u}) {
    Workers workers(threads);
    EXPECT_EQ(workers.threads(), threads);
    std::vector<Workers::Job<std::string>> jobs;
    for (int i = 0; i < 20; ++i) jobs.push_back(workers.Start([i] { return std::to_string(i * i); }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(jobs[static_cast<size_t>(i)].Take(), std::to_string(i * i));

    auto failing = workers.Start([]() -> int { throw std::runtime_error("no ground"); });
    EXPECT_THROW(failing.Take(), std::runtime_error) << threads << " threads";
  }
}

TEST(Workers, WithoutThreadsAJobIsDoneWhereItIsTakenAndNeverIfLetGo) {
  Workers workers(0);
  bool done = false;
  {
    auto job = workers.Start([&done] { return done = true; });
  }
  EXPECT_FALSE(done) << "let go of before anyone took it";

  auto job = workers.Start([] { return std::this_thread::get_id(); });
  EXPECT_EQ(job.Take(), std::this_thread::get_id());
}

TEST(Workers, KeepToTheirCapOnABigMachine) { EXPECT_EQ(Workers(64).threads(), Workers::kMostThreads); }

}  // namespace
}  // namespace engine
