#include "dirbrowser/marks.h"

#include <gtest/gtest.h>

#include <vector>

#include "dirbrowser/list_test_support.h"

namespace zav {
namespace {

struct MarksTest : ::testing::Test {
  void SetUp() override {
    UseList({{"..\\"}, {"A", 100}, {"SUB\\"}, {"B", 20}, {"C", 3}});
  }
  void TearDown() override { ReleaseListBlock(); }
  std::vector<int> Marked() {
    std::vector<int> marked;
    for (int i = 0; i < FileList.count; ++i)
      if (IsMarked(FileList[i])) marked.push_back(i);
    return marked;
  }
};

TEST_F(MarksTest, TogglingKeepsTheTotalsAndNeverMarksADirectory) {
  ToggleMark(0);
  ToggleMark(2);
  EXPECT_EQ(Marked(), std::vector<int>{});
  EXPECT_EQ(MarkedCount, 0);
  ToggleMark(1);
  ToggleMark(3);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 3}));
  EXPECT_EQ(MarkedCount, 2);
  EXPECT_EQ(MarkedBytes, 120u);
  ToggleMark(1);
  EXPECT_EQ(Marked(), std::vector<int>{3});
  EXPECT_EQ(MarkedCount, 1);
  EXPECT_EQ(MarkedBytes, 20u);
}

TEST_F(MarksTest, InvertingTwiceGivesBackTheMarksAndTotals) {
  ToggleMark(3);
  InvertAllMarks();
  EXPECT_EQ(Marked(), (std::vector<int>{1, 4}));
  EXPECT_EQ(MarkedCount, 2);
  EXPECT_EQ(MarkedBytes, 103u);
  InvertAllMarks();
  EXPECT_EQ(Marked(), std::vector<int>{3});
  EXPECT_EQ(MarkedCount, 1);
  EXPECT_EQ(MarkedBytes, 20u);
  ClearAllMarks();
  EXPECT_EQ(Marked(), std::vector<int>{});
  EXPECT_EQ(MarkedCount, 0);
  EXPECT_EQ(MarkedBytes, 0u);
}

TEST_F(MarksTest, TotalsStayExactBeyondFourGigabytes) {
  UseList({{"A", 4000000000u}, {"B", 4000000000u}, {"C", 5}});
  InvertAllMarks();
  EXPECT_EQ(MarkedBytes, 8000000005u);
  EXPECT_EQ(ShownBytes(MarkedBytes), 4294967295u);  // saturated, never wrapped
  ToggleMark(0);
  ToggleMark(1);
  EXPECT_EQ(MarkedBytes, 5u);
  EXPECT_EQ(ShownBytes(MarkedBytes), 5u);
}

}  // namespace
}  // namespace zav
