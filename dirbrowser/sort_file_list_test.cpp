#include "dirbrowser/sort_file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dirbrowser/list_test_support.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using Names = std::vector<std::string>;

constexpr uint16_t Date(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

struct SortTest : ::testing::Test {
  void SetUp() override { Settings = kBuiltInSettings; }
  void TearDown() override { ReleaseListBlock(); }
};

TEST_F(SortTest, EachKeyWithAndWithoutDirectoriesFirst) {
  const std::vector<TestEntry> list = {
      {"X.C", 30, Date(1995, 5, 1), 0},
      {"ABC\\", 0, Date(1990, 1, 1), 0},
      {"README", 10, Date(1995, 5, 1), 0x0800},
      {"..\\", 0, Date(1999, 1, 1), 0},
      {"ABC.TXT", 20, Date(1985, 1, 1), 0},
      {"A.COM", 5, Date(2003, 1, 1), 0},
  };
  struct Case {
    int key;
    uint8_t directories_first;
    Names order;
  };
  const Case cases[] = {
      // '.' sorts before the stored directory's '\'.
      {kSortByName, 0, {"..\\", "A.COM", "ABC.TXT", "ABC\\", "README", "X.C"}},
      {kSortByName, 1, {"..\\", "ABC\\", "A.COM", "ABC.TXT", "README", "X.C"}},
      // "..", names without extension, then .COMA.COM < .CX.C < .TXTABC.TXT.
      {kSortByExtension,
       0,
       {"..\\", "ABC\\", "README", "A.COM", "X.C", "ABC.TXT"}},
      // Older first; the time breaks the tie of equal dates.
      {kSortByDate, 0, {"ABC.TXT", "ABC\\", "X.C", "README", "..\\", "A.COM"}},
      {kSortNone, 0, {"X.C", "ABC\\", "README", "..\\", "ABC.TXT", "A.COM"}},
      {kSortNone, 1, {"ABC\\", "..\\", "X.C", "README", "ABC.TXT", "A.COM"}},
  };
  for (const Case& c : cases) {
    UseList(list);
    Settings.SEL_DIR = c.directories_first;
    SortFileList(c.key);
    EXPECT_EQ(ListNames(), c.order)
        << "key " << c.key << " dirs first " << int{c.directories_first};
  }
}

TEST_F(SortTest, NoSortingRestoresTheReadOrderAfterAnySort) {
  std::vector<TestEntry> list;
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i)
    list.push_back({"F" + std::to_string(random() % 100000),
                    static_cast<uint32_t>(random() % 50),
                    static_cast<uint16_t>(random()), 0});
  UseList(list);
  Names read_order = ListNames();
  Settings.SEL_DIR = 0;
  for (int key : {kSortByName, kSortBySize, kSortByExtension, kSortByDate}) {
    SortFileList(key);
    SortFileList(kSortNone);
    EXPECT_EQ(ListNames(), read_order) << "after key " << key;
  }
}

// The gaps shrink by 10/13 to 11 and then to 1, so every length ends up
// sorted; whole records move together.
TEST_F(SortTest, EveryLengthEndsUpSortedWithWholeRecords) {
  std::mt19937 random(42);
  for (int count : {0, 1, 2, 3, 9, 10, 13, 14, 15, 19, 100, 1000, 5001}) {
    std::vector<TestEntry> list;
    for (int i = 0; i < count; ++i) {
      uint32_t size = random() % 1000;
      list.push_back({"N" + std::to_string(size), size, 0, 0});
    }
    UseList(list);
    Settings.SEL_DIR = 0;
    SortFileList(kSortBySize);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(FileList[i].name, "N" + std::to_string(FileList[i].size));
      if (i > 0) {
        ASSERT_LE(uint32_t{FileList[i - 1].size}, uint32_t{FileList[i].size})
            << count;
      }
    }
  }
}

// The extension order's key built as it is defined: 01h or 02h or the text
// from the first '.' (a character of its own) on, then the whole name.
std::string ExtensionKeyOf(const std::string& name) {
  size_t dot = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(name[i]);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) &&
        i + 1 < name.size()) {
      ++i;
    } else if (c == '.') {
      dot = i;
      break;
    }
  }
  if (dot == 0) return "\x01" + name;
  if (dot == std::string::npos) return "\x02" + name;
  return name.substr(dot) + name;
}

// Names with extensions of every length, none, leading dots, double-byte
// characters (a lead byte before a '.' takes it as its second byte),
// directories.
TEST_F(SortTest, ExtensionOrderFollowsItsKey) {
  const char* const parts[] = {"A",  "AB",       "Z",   "\x93\xfa",
                               "~1", "\x82\xa0", "\x93"};
  const char* const extensions[] = {"",     ".C",   ".CO",       ".COM",
                                    ".TXT", ".C\\", ".\x93\xfa", "\\"};
  std::mt19937 random(5);
  std::vector<TestEntry> list = {{"..\\"}};
  for (int i = 0; i < 400; ++i) {
    std::string name = parts[random() % 7];
    if (random() % 2) name += parts[random() % 7];
    name += extensions[random() % 8];
    list.push_back({name});
  }
  UseList(list);
  Settings.SEL_DIR = 0;
  SortFileList(kSortByExtension);
  for (int i = 1; i < FileList.count; ++i) {
    std::string before = ExtensionKeyOf(FileList[i - 1].name);
    std::string after = ExtensionKeyOf(FileList[i].name);
    // As unsigned bytes: std::string compares with char_traits<char>,
    // which compares unsigned.
    EXPECT_LE(before, after)
        << FileList[i - 1].name << " / " << FileList[i].name;
  }
}

TEST_F(SortTest, DateAndTimeCompareAsOneSignedNumber) {
  // From 2044 on the date word's top bit is set and the number negative.
  UseList({{"NEW", 0, Date(2044, 1, 1), 0}, {"OLD", 0, Date(1980, 1, 1), 0}});
  SortFileList(kSortByDate);
  EXPECT_EQ(ListNames(), (Names{"NEW", "OLD"}));
}

}  // namespace
}  // namespace zav
