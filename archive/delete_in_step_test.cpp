#include "archive/delete_in_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_marks.h"
#include "archive/archive_test_support.h"
#include "archive/filter_archive_list.h"
#include "archive/sort_archive_list.h"
#include "dialogs/prompts.h"
#include "dirbrowser/file_list.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace testing;
using Paths = std::vector<std::string>;

// Ten members of different sizes, headers back to back from offset 0, in
// the file's order F0 ... F9; F0 to F4 are .TXT, F5 to F9 .DOC.
std::vector<TestMember> TenMembers() {
  std::vector<TestMember> members;
  for (int i = 0; i < 10; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%d.%s", i, i < 5 ? "TXT" : "DOC");
    members.push_back({name, 100u + i, 10u * (i + 1),
                       static_cast<uint16_t>(30 + i)});
  }
  return members;
}

struct InStep : ::testing::Test {
  void SetUp() override {
    Settings = kBuiltInSettings;
    MarkedCount = 0;
    MarkedBytes = 0;
    MarkedPackedBytes = 0;
    ArchiveSortKey = kSortMembersByName;
    UseMembers(TenMembers());
    // The file's order starts at offset 1000 (a stub before it).
    for (uint32_t i = 0; i < ArchiveList.count; ++i)
      ArchiveList[i].headerOffset += 1000;
  }
  void TearDown() override { ReleaseArchiveBlock(); }

  void Mark(const char* path) {
    for (uint32_t i = 0; i < ArchiveList.shown; ++i)
      if (std::strcmp(ArchiveList[i].path, path) == 0) ToggleMemberMark(i);
  }
  Paths Shown() {
    Paths paths;
    for (uint32_t i = 0; i < ArchiveList.shown; ++i)
      paths.push_back(ArchiveList[i].path);
    return paths;
  }
  // Each record in the file's order starts where the one before ends.
  void ExpectBackToBack(uint32_t first) {
    std::vector<const ArchiveEntry*> order;
    for (uint32_t i = 0; i < ArchiveList.count; ++i)
      order.push_back(&ArchiveList[i]);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) {
      return a->headerOffset < b->headerOffset;
    });
    uint32_t position = first;
    for (const ArchiveEntry* entry : order) {
      const uint32_t offset = entry->headerOffset;  // packed: by value
      EXPECT_EQ(offset, position) << entry->path;
      position += entry->headerLength + entry->packedSize;
    }
  }
};

TEST_F(InStep, ThreeOfTenGoAndTheRestMoveUp) {
  SortArchiveList(kSortMembersBySize, ArchiveList.count);  // some order
  ArchiveSortKey = kSortMembersBySize;
  Mark("F0.TXT");  // the first in the file: F1 takes its place
  Mark("F4.TXT");
  Mark("F9.DOC");
  BringListInStep();
  EXPECT_EQ(ArchiveList.count, 7u);
  EXPECT_EQ(ArchiveList.shown, 7u);
  EXPECT_EQ(MarkedCount, 0u);
  EXPECT_EQ(Shown(), (Paths{"F1.TXT", "F2.TXT", "F3.TXT", "F5.DOC", "F6.DOC",
                            "F7.DOC", "F8.DOC"}));
  ExpectBackToBack(1000);
  EXPECT_EQ(ArchiveList[7].path[0], '\0');  // the end sentinel
}

TEST_F(InStep, WithoutMarksTheCursorMemberGoes) {
  ArchiveList.cursor = 4;
  BringListInStep();
  EXPECT_EQ(ArchiveList.count, 9u);
  Paths shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "F4.TXT"), 0);
  ExpectBackToBack(1000);
}

TEST_F(InStep, ANarrowedListStaysNarrowed) {
  std::strcpy(InputBuffer, "*.TXT");
  ASSERT_EQ(FilterArchiveList(), 1);
  SortArchiveList(ArchiveSortKey, ArchiveList.shown);
  Mark("F1.TXT");
  Mark("F3.TXT");
  BringListInStep();
  EXPECT_EQ(ArchiveList.shown, 3u);
  EXPECT_EQ(ArchiveList.count, 8u);
  EXPECT_EQ(Shown(), (Paths{"F0.TXT", "F2.TXT", "F4.TXT"}));
  // Behind the sentinel the members outside the pattern, flag 20h, whose
  // first path byte the sentinel keeps.
  EXPECT_EQ(ArchiveList[3].path[0], '\0');
  EXPECT_EQ(SavedSentinelByte, 'F');
  for (uint32_t i = 3; i < 8; ++i)
    EXPECT_TRUE(ArchiveList[i].flags & kMemberHidden);
  ArchiveList[3].path[0] = SavedSentinelByte;
  ExpectBackToBack(1000);

  // Every shown member deleted: none shown, the rest behind.
  UseMembers(TenMembers());
  std::strcpy(InputBuffer, "F2.*");
  ASSERT_EQ(FilterArchiveList(), 1);
  Mark("F2.TXT");
  BringListInStep();
  EXPECT_EQ(ArchiveList.shown, 0u);
  EXPECT_EQ(ArchiveList.count, 9u);
}

}  // namespace
}  // namespace zav
