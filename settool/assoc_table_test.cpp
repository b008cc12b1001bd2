#include "settool/assoc_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shipped_tail.h"

namespace {

AssocTable TableOf(const std::vector<std::string>& lines) {
  AssocTable table;
  for (const std::string& line : lines)
    EXPECT_TRUE(AddAssociationLine(line, &table)) << line;
  return table;
}

TEST(AssocTable, BuildsTheShippedBlock) {
  AssocTable table =
      TableOf({"COM=!", "EXE=!", "MAG=mag", "MAG=magd", "MAG=mag -k -lv50",
               "Q4 =hsx", "JPG=griffon", "LZH=zav -n"});
  std::string block = AssocBlockBytes(table);
  EXPECT_EQ(block, shipped::AssocBlock());
  EXPECT_EQ(block.size(), 135u);
}

TEST(AssocTable, AnEmptyTableIsSixBytes) {
  EXPECT_EQ(AssocBlockBytes(AssocTable{}), std::string("\0\0\4\0\6\0", 6));
}

TEST(AssocTable, GathersCommandsOfOneExtension) {
  AssocTable table = TableOf({"LZH=zav -n", "lzh=other", "LZH=zav -n", "LZH=3",
                              "LZH=4", "LZH=5", "LZH=sixth", "Q4 =hsx", "A  =a",
                              "TX =", "LZH=seventh"});
  ASSERT_EQ(table.records.size(), 5u);
  const AssocRecord& lzh = table.records[0];
  EXPECT_EQ(std::string(lzh.extension, 3), "LZH");
  EXPECT_EQ(lzh.count, 5);
  EXPECT_EQ(lzh.commands[0], 4);
  EXPECT_EQ(lzh.commands[1], 4 + 7 + 6);  // after "zav -n" and "other"
  // Case is kept: lzh is a record of its own.
  EXPECT_EQ(std::string(table.records[1].extension, 3), "lzh");
  EXPECT_EQ(std::string(table.records[2].extension, 3), std::string("Q4\0", 3));
  EXPECT_EQ(std::string(table.records[3].extension, 3),
            std::string("A\0\0", 3));
  // An empty command is a command.
  EXPECT_EQ(table.records[4].count, 1);
  // The sixth and seventh commands are dropped, strings and all.
  EXPECT_EQ(table.strings.find("sixth"), std::string::npos);
  EXPECT_EQ(table.strings.find("seventh"), std::string::npos);
  std::string block = AssocBlockBytes(table);
  EXPECT_EQ(block.size(), table.strings.size() + 5 * 14 + 2);
}

TEST(AssocTable, RefusesLinesWithoutEqualsInColumnFour) {
  AssocTable table;
  for (const char* line : {"MAG =mag", "MAGmag", "MA=x", "", "Q4=hsx"})
    EXPECT_FALSE(AddAssociationLine(line, &table)) << line;
  EXPECT_TRUE(table.records.empty());
  EXPECT_EQ(table.strings.size(), 4u);
}

TEST(AssocTable, LimitsAreReachedOnlyBeyondThem) {
  AssocTable records;
  for (int i = 0; i < 300; ++i) {
    char line[] = {static_cast<char>('A' + i / 26 % 26),
                   static_cast<char>('A' + i % 26),
                   static_cast<char>('0' + i / 676),
                   '=',
                   'x',
                   '\0'};
    ASSERT_TRUE(AddAssociationLine(line, &records));
  }
  EXPECT_EQ(records.records.size(), 300u);
  EXPECT_FALSE(AssocLimitReached(records));
  AddAssociationLine("ZZZ=x", &records);
  EXPECT_TRUE(AssocLimitReached(records));

  AssocTable strings;
  std::string command(99, 'c');  // 100 bytes with its NUL
  for (int i = 0; i < 299; ++i) AddAssociationLine("TXT=" + command, &strings);
  ASSERT_EQ(strings.strings.size(), 4u + 5 * 100);  // five commands kept
  AssocTable big;
  int lines = 0;
  while (!AssocLimitReached(big)) {
    char extension[] = {static_cast<char>('A' + lines / 26 % 26),
                        static_cast<char>('A' + lines % 26), 'X', '\0'};
    AddAssociationLine(std::string(extension) + "=" + command, &big);
    ++lines;
  }
  // 4 + 300 * 100 = 30004 bytes: the 300th line brings it past 30000.
  EXPECT_EQ(lines, 300);
  EXPECT_EQ(big.strings.size(), 30004u);
  EXPECT_EQ(AssocBlockBytes(big).size(), 30004u + 300 * 14 + 2);
}

}  // namespace
