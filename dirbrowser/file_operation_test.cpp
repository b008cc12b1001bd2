#include "dirbrowser/file_operation.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/screen_test_support.h"
#include "dirbrowser/list_test_support.h"
#include "dirbrowser/marks.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/scan_codes.h"

namespace zav {
namespace {

struct FileOperationTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    UseList({{"SUB\\"}, {"A.TXT", 10}, {"B.TXT", 20}, {"C.TXT", 30}});
  }
  void TearDown() override { ReleaseListBlock(); }
  std::vector<int> Walked() {
    std::vector<int> walked;
    ForEachMarkedEntry([&](int index) { walked.push_back(index); });
    return walked;
  }
};

TEST_F(FileOperationTest, TheCursorFileIsMarkedOnlyWhileTheCommandRuns) {
  EXPECT_FALSE(CheckMarkedSet(0, 14));  // a directory, nothing marked
  EXPECT_TRUE(CheckMarkedSet(2, 14));
  int marked = MarkCommandEntry(2);
  EXPECT_EQ(Walked(), (std::vector<int>{2}));
  EXPECT_EQ(MarkedCount, 0u);  // the totals are the user's
  UnmarkCommandEntry(marked);
  EXPECT_EQ(Walked(), (std::vector<int>{}));

  ToggleMark(1);
  ToggleMark(3);
  EXPECT_TRUE(CheckMarkedSet(0, 14));
  EXPECT_EQ(MarkCommandEntry(2), -1);
  EXPECT_EQ(Walked(), (std::vector<int>{1, 3}));
}

TEST_F(FileOperationTest, EscStopsTheWalkAfterTheCurrentEntry) {
  ToggleMark(1);
  ToggleMark(2);
  ToggleMark(3);
  pc98::headless::TypeAhead(pc98::KeyWord(pc98::kScanEsc, 0x1B));
  EXPECT_EQ(Walked(), (std::vector<int>{1}));
  // Any other key is taken and the walk goes on.
  pc98::headless::TypeAhead(pc98::KeyWord(pc98::kScanSpace, ' '));
  EXPECT_EQ(Walked(), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace zav
