#include "archive/archive_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "archive/archive_list.h"
#include "archive/archive_test_support.h"
#include "lzh/crc16.h"
#include "lzh/header.h"
#include "console/screen_test_support.h"
#include "dialogs/messages.h"
#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "startup/main_loop.h"

namespace zav {
namespace {

using namespace testing;
using Paths = std::vector<std::string>;

struct ReaderTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    BrowserOutcome = 0;
    setenv("TZ", "JST-9", 1);
  }
  void TearDown() override { ReleaseArchiveBlock(); }

  int Read(const std::string& bytes) { return ReadBytes(drive, bytes); }

  dos::testing::TempDrive drive{'T'};
};

std::string Info(uint32_t index) { return ArchiveList[index].infoText; }

TEST_F(ReaderTest, TheFirstHeaderIsLookedForInTheFirst5000Bytes) {
  struct Case {
    size_t stub;
    bool found;
  };
  // The id's 'h' is at stub + 4: the 5000th byte for a stub of 4995.
  for (Case c : {Case{0, true}, {3000, true}, {4995, true}, {4996, false}}) {
    SCOPED_TRACE(c.stub);
    // A stub of MZ-like bytes with a lone "-l" that does not complete an id.
    std::string stub = std::string(c.stub, 'M');
    if (c.stub > 10) stub.replace(5, 3, "-lx");
    EXPECT_EQ(Read(stub + Level0("A.TXT", "abc", {3}) + End()) == 0, c.found);
    if (c.found) {
      EXPECT_EQ(ListedPaths(), Paths{"A.TXT"});
      EXPECT_EQ(uint32_t{ArchiveList[0].headerOffset}, c.stub);
    } else {
      EXPECT_EQ(ArchiveList.entries, nullptr);
    }
    ReleaseArchiveBlock();
  }
  // An LArc archive: "-lz5-" is an id as well.
  ASSERT_EQ(Read(Level0("L.DAT", "xy", {2}, "-lz5-") + End()), 0);
  EXPECT_EQ(ListedPaths(), Paths{"L.DAT"});
}

TEST_F(ReaderTest, PathsOfEveryLevel) {
  const std::string bytes =
      Level0("DOC\\README.TXT", "d", {1}) +
      Level1("A.C", {{0x02, "SRC\xFFLIB\xFF"}, {0x41, "ignored"}}, "c", {1}) +
      Level2("B.H", "INC\xFF", "h", {1}) +
      // A directory without its last FFh still ends with a separator.
      Level2("C.H", "INC", "h", {1}) +
      // 表 is 95h 5Ch: its second byte is no separator.
      Level0("\x95\x5C\\\x95\x5C.TXT", "k", {1}) +
      Level0("NOEXT", "", {}) + Level0("A.TEXT", "", {}) + End();
  ASSERT_EQ(Read(bytes), 0);
  EXPECT_EQ(ListedPaths(),
            (Paths{"DOC/README.TXT", "SRC/LIB/A.C", "INC/B.H", "INC/C.H",
                   "\x95\x5C/\x95\x5C.TXT", "NOEXT", "A.TEXT"}));
  struct Expected {
    int dir_length, place;
    const char* ext;
  };
  const Expected expected[] = {{4, 2, "TXT"}, {8, 2, "C  "}, {4, 2, "H  "},
                               {4, 2, "H  "}, {3, 2, "TXT"}, {0, 1, "   "},
                               {0, 1, "TEX"}};
  for (uint32_t i = 0; i < ArchiveList.count; ++i) {
    SCOPED_TRACE(ArchiveList[i].path);
    EXPECT_EQ(ArchiveList[i].dirLength, expected[i].dir_length);
    EXPECT_EQ(ArchiveList[i].place, expected[i].place);
    EXPECT_EQ(std::string(ArchiveList[i].ext, 3), expected[i].ext);
    EXPECT_EQ(ArchiveList[i].flags, 0);
    // The path's bytes after its NUL are blanks up to the 80th.
    const ArchiveEntry& entry = ArchiveList[i];
    size_t length = std::strlen(entry.path);
    EXPECT_EQ(std::string(entry.path + length + 1, entry.path + 80),
              std::string(79 - length, ' '));
  }
  // Where each member lies: header offsets and lengths add up.
  uint32_t offset = 0;
  for (uint32_t i = 0; i < ArchiveList.count; ++i) {
    EXPECT_EQ(uint32_t{ArchiveList[i].headerOffset}, offset) << i;
    offset += ArchiveList[i].headerLength + ArchiveList[i].packedSize;
  }
  EXPECT_EQ(int{ArchiveList[1].headerLength}, 27 + 3 + 11 + 10);
  EXPECT_EQ(uint32_t{ArchiveList[1].packedSize}, 1u);
  EXPECT_EQ(offset + 1, bytes.size());
}

TEST_F(ReaderTest, RatiosAndStamps) {
  const std::string bytes =
      Level0("EMPTY", "", {0}) + Level0("A", std::string(523, 'a'), {1000}) +
      Level0("B", std::string(1000, 'b'), {1000}) +
      Level0("C", std::string(52, 'c'), {1000}) +
      Level0("D", std::string(5, 'd'), {1000}) +
      Level0("E", std::string(1234, 'e'), {100}) +
      Level0("F", std::string(10, 'f'), {1}) +
      // The largest sizes do not overflow: 4,294,967,295 x 1000.
      Level0("G", "g", {UINT32_MAX, 1}) + Level2("T0", "", "", {}, 0) +
      Level2("T1", "", "", {}, 978307200) + End();
  // G's packed size is 1 but the data is there; its original is huge.
  ASSERT_EQ(Read(bytes), 0);
  const char* expected[] = {"  0.0% 95-05-01 12:34", " 52.3% 95-05-01 12:34",
                            "100.0% 95-05-01 12:34", "  5.2% 95-05-01 12:34",
                            "   .5% 95-05-01 12:34", " 1234% 95-05-01 12:34",
                            " 1000% 95-05-01 12:34", "   .0% 95-05-01 12:34",
                            "  0.0% 70-01-01 09:00", "  0.0% :1-01-01 09:00"};
  ASSERT_EQ(ArchiveList.count, std::size(expected));
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    EXPECT_EQ(Info(i), expected[i]) << ArchiveList[i].path;
}

// A stored empty member as the LZH library writes it, with its checksum
// (level 1) or CRC (level 2) made again after byte 19 was given an
// attribute of another system (00h).
std::string Vouched(uint8_t level, const std::string& name) {
  lzh::MemberHeader header;
  header.level = level;
  std::strcpy(header.method_id, "-lh0-");
  header.name = name;
  header.path = name;
  header.dos_time = uint32_t{kDosDate} << 16 | kDosTime;
  header.data_crc = 0;
  std::vector<uint8_t> h;
  EXPECT_EQ(lzh::BuildHeader(header, &h), lzh::Result::kOk);
  h[19] = 0x00;
  if (level == 1) {
    uint8_t sum = 0;
    for (size_t i = 2; i < 2u + h[0]; ++i) sum += h[i];
    h[1] = sum;
  } else {
    // Find the CRC header (00h) in the chain, zero its field and fill it.
    size_t at = 24;
    while (h[at] | h[at + 1]) {
      size_t size = h[at] | h[at + 1] << 8;
      if (h[at + 2] == 0x00) {
        h[at + 3] = h[at + 4] = 0;
        uint16_t crc = lzh::Crc16(std::span<const uint8_t>(h));
        h[at + 3] = static_cast<uint8_t>(crc);
        h[at + 4] = static_cast<uint8_t>(crc >> 8);
        break;
      }
      at += size;
    }
  }
  return std::string(h.begin(), h.end());
}

TEST_F(ReaderTest, WhatEndsTheListAndWhatIsSkipped) {
  const std::string a = Level0("A", "1", {1});
  struct Case {
    const char* what;
    std::string bytes;
    Paths listed;
  };
  std::string long_level2 = Level2("BIG", std::string(2000, 'd'), "", {});
  std::string short_level2 = Level2("S", "", "", {});
  short_level2[0] = 22;  // shorter than its fixed part
  std::string short_level0 = Level0("NAME", "", {});
  short_level0[0] = 20;  // the name runs past the header
  std::string runaway = Level2("R", "", "", {});
  runaway[24] = runaway[25] = '\xFF';
  std::string level3 = Level2("L3", "", "", {});
  level3[20] = 3;
  const Case cases[] = {
      {"the end byte", a + End() + Level0("AFTER", ""), {"A"}},
      // The last member's data ends at the end of the file: it is whole.
      {"no end byte", a + Level0("LAST", "22", {2}), {"A", "LAST"}},
      {"data past the end", a + Level0("CUT", "2", {2, 3}), {"A"}},
      {"a header cut short", a + Level0("CUT", "").substr(0, 15), {"A"}},
      {"byte 19 of level 1", a + Level1("X", {}, "", {}, 0x00) + a, {"A"}},
      {"byte 19 of level 2", a + Level2("X", "", "", {}, 0, 0x21) + a, {"A"}},
      // Archivers of other systems keep an attribute in byte 19; their
      // headers carry a checksum or CRC that vouches for them.
      {"an attribute in byte 19, vouched for at level 1",
       a + Vouched(1, "AMIGA") + a, {"A", "AMIGA", "A"}},
      {"an attribute in byte 19, vouched for at level 2",
       a + Vouched(2, "MORPHOS") + a, {"A", "MORPHOS", "A"}},
      {"an attribute in byte 19, a checksum that does not match",
       a + Vouched(1, "BAD").replace(1, 1, 1, '\x55') + a, {"A"}},
      {"level 3", a + level3 + a, {"A"}},
      {"a header over 2000 bytes", a + long_level2 + a, {"A"}},
      {"a level-2 header under 26 bytes", a + short_level2 + a, {"A"}},
      {"a level-0 name past its header", a + short_level0 + a, {"A"}},
      {"an extended-header chain past its header", a + runaway + a, {"A"}},
      // Directory entries, which have no file name, are skipped.
      {"directory entries",
       Level0("", "") + Level0("DIR\\", "") + Level2("", "DIR\xFF", "") + a +
           End(),
       {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Read(c.bytes), 0);
    EXPECT_EQ(ListedPaths(), c.listed);
    ReleaseArchiveBlock();
  }
  // Nothing listed: the read fails and the block is given back.
  for (std::string bytes : {End(), Level0("", "") + End(), std::string("MZ")}) {
    EXPECT_NE(Read(bytes), 0);
    EXPECT_EQ(ArchiveList.entries, nullptr);
  }
  std::strcpy(CursorName, "NONE.LZH");
  EXPECT_NE(ReadArchive(), 0);
  EXPECT_EQ(BrowserOutcome, 0);
}

TEST_F(ReaderTest, SevenSeparatorsAreListedEightEndTheRun) {
  std::string seven = "1\xFF" "2\xFF" "3\xFF" "4\xFF" "5\xFF" "6\xFF" "7\xFF";
  ASSERT_EQ(Read(Level2("F", seven, "") + End()), 0);
  EXPECT_EQ(ListedPaths(), Paths{"1/2/3/4/5/6/7/F"});
  ReleaseArchiveBlock();
  EXPECT_EQ(pc98::headless::Bells(), 0);

  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanSpace, ' '));
  EXPECT_NE(Read(Level0("A", "") + Level2("F", seven + "8\xFF", "") + End()),
            0);
  EXPECT_EQ(LastMessage, 1);
  EXPECT_EQ(BrowserOutcome, 2);
  EXPECT_EQ(pc98::headless::Bells(), 1);  // the wait pop-up
  EXPECT_EQ(pc98::headless::ScriptLeft(), 0u);
  EXPECT_EQ(ArchiveList.entries, nullptr);
}

TEST_F(ReaderTest, TheListHoldsOneRecordPerMemberAndTheSentinel) {
  // More members than a 16-bit count holds.
  std::string bytes;
  const int members = 70000;
  for (int i = 0; i < members; ++i)
    bytes += Level0("M" + std::to_string(i), "", {});
  ASSERT_EQ(Read(bytes + End()), 0);
  ASSERT_EQ(ArchiveList.count, static_cast<uint32_t>(members));
  EXPECT_EQ(ArchiveList.capacity, ArchiveList.count);
  EXPECT_STREQ(ArchiveList[members - 1].path, "M69999");
  EXPECT_EQ(ArchiveList[members].path[0], '\0');
  // The progress line shows the last name read.
  EXPECT_EQ(pc98::RowText(6, 25, 21), "File : M69999        ");
}

TEST_F(ReaderTest, LongPathsAndControlBytesShowAsAlteredAndReadBackWhole) {
  const std::string directory = std::string(50, 'D') + "\xFF" +
                                std::string(40, 'E') + "\xFF";
  const std::string name = "NAME.TXT";
  const std::string long_name = std::string(90, 'N') + ".TXT";
  const std::string escape = "\x1B[2J\x07.TXT";
  ASSERT_EQ(Read(Level2(name, directory, "") + Level2(long_name, "SUB\xFF", "") +
                 Level0(long_name, "") + Level2(escape, "", "") + End()),
            0);
  ASSERT_EQ(ArchiveList.count, 4u);
  // The whole file name stays; the directory part is cut and says so.
  EXPECT_EQ(std::string(ArchiveList[0].path),
            std::string(50, 'D') + "/" + std::string(17, 'E') + ".../" + name);
  EXPECT_STREQ(MemberName(ArchiveList[0]), "NAME.TXT");
  EXPECT_EQ(std::string(ArchiveList[1].path),
            ".../" + std::string(73, 'N') + "...");
  EXPECT_EQ(ArchiveList[1].dirLength, 4);
  EXPECT_EQ(std::string(ArchiveList[1].ext, 3), "TXT");
  EXPECT_EQ(std::string(ArchiveList[2].path), std::string(77, 'N') + "...");
  EXPECT_EQ(ArchiveList[2].dirLength, 0);
  EXPECT_STREQ(ArchiveList[3].path, "_[2J_.TXT");
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ArchiveList[i].flags, kMemberPathAltered) << i;
    EXPECT_LE(std::strlen(ArchiveList[i].path), 80u);
  }
  // Commands hand on the stored path, read again from the archive.
  const std::string stored[] = {
      std::string(50, 'D') + "/" + std::string(40, 'E') + "/" + name,
      "SUB/" + long_name, long_name, escape};
  for (uint32_t i = 0; i < 4; ++i) {
    std::string path;
    ASSERT_TRUE(StoredMemberPath(ArchiveList[i], &path));
    EXPECT_EQ(path, stored[i]);
  }
}

}  // namespace
}  // namespace zav
