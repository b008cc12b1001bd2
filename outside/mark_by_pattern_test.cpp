#include "outside/mark_by_pattern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/screen_test_support.h"
#include "dialogs/prompts.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/list_test_support.h"
#include "dirbrowser/marks.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"

namespace zav {
namespace {

using Names = std::vector<std::string>;

void UseTheList() {
  UseList({{"..\\"},
           {"DOCS.TXT\\"},
           {"README.TXT", 100},
           {"README.TX", 20},
           {"README", 3},
           {"NOTES.TXT", 4000},
           {"A.C", 5}});
}

// The pattern typed over the offered "*.*", then RETURN.
void Answer(const char* pattern) {
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanHomeClr, 0));
  pc98::headless::PushText(pattern);
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanReturn, 0x0D));
}

Names Marked() {
  Names names;
  for (int i = 0; i < FileList.count; ++i)
    if (IsMarked(FileList[i])) names.push_back(FileList[i].name);
  return names;
}

TEST(MarkByPattern, MarksTheMatchingFilesOnly) {
  const struct {
    const char* pattern;
    Names marked;
    uint64_t bytes;
  } cases[] = {
      {"*.txt", {"README.TXT", "NOTES.TXT"}, 4100},  // never DOCS.TXT\ .
      {"README", {"README"}, 3},
      {"*", {"README"}, 3},
      {"*.*", {"README.TXT", "README.TX", "README", "NOTES.TXT", "A.C"}, 4128},
      {"R*.T?", {"README.TX"}, 20},
      {"*.DOC", {}, 0},
  };
  for (const auto& c : cases) {
    StartTestScreen();
    UseTheList();
    Answer(c.pattern);
    EXPECT_EQ(MarkByPattern(MarkMatchingFiles), 0) << c.pattern;
    EXPECT_EQ(Marked(), c.marked) << c.pattern;
    EXPECT_EQ(MarkedCount, c.marked.size()) << c.pattern;
    EXPECT_EQ(MarkedBytes, c.bytes) << c.pattern;
  }
}

TEST(MarkByPattern, AddsToEarlierMarksWithoutCountingTwice) {
  StartTestScreen();
  UseTheList();
  ToggleMark(6);  // A.C
  Answer("*.TXT");
  Answer("*.TXT");
  EXPECT_EQ(MarkByPattern(MarkMatchingFiles), 0);
  EXPECT_EQ(MarkByPattern(MarkMatchingFiles), 0);
  EXPECT_EQ(Marked(), (Names{"README.TXT", "NOTES.TXT", "A.C"}));
  EXPECT_EQ(MarkedCount, 3);
  EXPECT_EQ(MarkedBytes, 4105u);
}

TEST(MarkByPattern, TheOfferedPatternAndCancelling) {
  StartTestScreen();
  UseTheList();
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanReturn, 0x0D));
  EXPECT_EQ(MarkByPattern(MarkMatchingFiles), 0);  // "*.*" as offered
  EXPECT_EQ(MarkedCount, 5);
  ClearAllMarks();
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanEsc, 0x1B));
  EXPECT_EQ(MarkByPattern(MarkMatchingFiles), 1);
  Answer("");  // an empty answer counts as ESC
  EXPECT_EQ(MarkByPattern(MarkMatchingFiles), 1);
  EXPECT_EQ(MarkedCount, 0);
  EXPECT_EQ(pc98::RowText(10, 30, 16), std::string(16, ' '));  // closed
}

}  // namespace
}  // namespace zav
