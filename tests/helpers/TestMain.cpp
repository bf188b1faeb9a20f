// The suite's main: log lines are kept per test and shown only for a test that fails,
// so a clean run prints nothing but the summary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

class LogForFailures : public ::testing::EmptyTestEventListener {
 public:
  LogForFailures() {
    bh::setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~LogForFailures() override { bh::setLogSink({}); }

  void OnTestStart(const ::testing::TestInfo&) override { lines_.clear(); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (!test.result()->Failed() || lines_.empty()) return;
    std::fprintf(stderr, "log of %s.%s:\n", test.test_suite_name(), test.name());
    for (const std::string& line : lines_) std::fprintf(stderr, "  %s\n", line.c_str());
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new LogForFailures);
  return RUN_ALL_TESTS();
}
