#include "lzh/header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lzh/crc16.h"
#include "tests/support/raw_level2.h"
#include "tests/support/shared_files.h"

namespace lzh {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FixtureBytes(const std::string& name) {
  std::ifstream file(std::string(ZAV_SHARED_DIR) + "/fixtures/lzh/" + name,
                     std::ios::binary);
  EXPECT_TRUE(file) << name;
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

MemberHeader Parsed(const Bytes& bytes, Result expected = Result::kOk) {
  MemberHeader header;
  EXPECT_EQ(ParseHeader(bytes, &header), expected);
  return header;
}

Bytes Built(const MemberHeader& header) {
  Bytes bytes;
  EXPECT_EQ(BuildHeader(header, &bytes), Result::kOk);
  return bytes;
}

MemberHeader Sample(int level, std::string path) {
  MemberHeader header;
  header.level = static_cast<uint8_t>(level);
  header.path = std::move(path);
  header.packed_size = 1234;
  header.original_size = 5678;
  header.data_crc = 0xBEEF;
  header.dos_time = 0x5A21'6C3Du;
  header.unix_time = 1700000000;
  return header;
}

// Level 0: sum of the base header after byte 1 into byte 1.
void FixChecksum(Bytes* bytes) {
  unsigned sum = 0;
  for (size_t i = 2; i < (*bytes)[0] + 2u; ++i) sum += (*bytes)[i];
  (*bytes)[1] = static_cast<uint8_t>(sum);
}

TEST(Header, RoundTripsEveryLevel) {
  struct Case {
    int level;
    std::string path;
  };
  const Case cases[] = {
      {0, "README.TXT"},
      {0, "DOC/SUB/README.TXT"},
      {1, "A.C"},
      {1, "SRC/LIB/A.C"},
      {2, "A.C"},
      {2, "SRC/LIB/A.C"},
      // A Shift-JIS name whose second byte is 5Ch ("表" is 95h 5Ch).
      {0, "DIR/\x95\x5C.TXT"},
      {2, "DIR/\x95\x5C.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.path);
    MemberHeader written = Sample(c.level, c.path);
    written.attribute = 0x21;
    Bytes bytes = Built(written);
    MemberHeader read = Parsed(bytes);
    EXPECT_EQ(read.level, c.level);
    EXPECT_EQ(read.path, c.path);
    EXPECT_STREQ(read.method_id, "-lh5-");
    EXPECT_EQ(read.packed_size, 1234u);
    EXPECT_EQ(read.original_size, 5678u);
    EXPECT_EQ(read.data_crc, 0xBEEF);
    EXPECT_EQ(read.attribute, 0x21);
    EXPECT_EQ(read.header_length, bytes.size());
    EXPECT_EQ(read.data_offset, bytes.size());
    if (c.level < 2) {
      EXPECT_EQ(read.dos_time, 0x5A21'6C3Du);
    } else {
      EXPECT_EQ(read.unix_time, 1700000000u);
      EXPECT_TRUE(read.has_header_crc);
    }
  }
}

TEST(Header, StoredFormsOfPaths) {
  // Level 0 keeps "\" separators in the name; levels 1 and 2 FFh after
  // each directory in the 02h extended header.
  MemberHeader level0 = Parsed(Built(Sample(0, "DOC/README.TXT")));
  EXPECT_EQ(level0.name, "DOC\\README.TXT");
  MemberHeader level1 = Parsed(Built(Sample(1, "SRC/LIB/A.C")));
  EXPECT_EQ(level1.name, "A.C");
  EXPECT_EQ(level1.directory, "SRC\xFFLIB\xFF");

  MemberHeader directory = Sample(2, "SRC/LIB");
  std::memcpy(directory.method_id, "-lhd-", 6);
  MemberHeader read = Parsed(Built(directory));
  EXPECT_EQ(read.directory, "SRC\xFFLIB\xFF");
  EXPECT_EQ(read.name, "");
  EXPECT_EQ(read.path, "SRC/LIB");
  EXPECT_TRUE(read.is_directory());
}

TEST(Header, UnixFieldsAndLinks) {
  for (int level : {0, 1, 2}) {
    MemberHeader link = Sample(level, "bin/sh");
    std::memcpy(link.method_id, "-lhd-", 6);
    link.os_id = kOsUnix;
    link.unix_mode = 0120777;
    link.unix_uid = 1000;
    link.unix_gid = 100;
    link.unix_user = "user";
    link.unix_group = "users";
    link.link_target = "../usr/bin/dash";
    // A symbolic link's path is its name, not a directory to create.
    link.packed_size = link.original_size = 0;
    MemberHeader read = Parsed(Built(link));
    EXPECT_EQ(read.path, "bin/sh");
    EXPECT_EQ(read.link_target, "../usr/bin/dash");
    EXPECT_EQ(read.unix_mode, 0120777);
    EXPECT_EQ(read.unix_uid, 1000);
    EXPECT_EQ(read.unix_gid, 100);
    EXPECT_EQ(read.os_id, kOsUnix);
    EXPECT_EQ(read.unix_time, 1700000000u);
    if (level > 0) {  // level 0 has no room for names
      EXPECT_EQ(read.unix_user, "user");
      EXPECT_EQ(read.unix_group, "users");
    }
  }
}

// What the archivers wrote, read back field by field.
TEST(Header, ReadsRealHeaders) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  MemberHeader h0 = Parsed(FixtureBytes("lha_unix114i/h0_lh5.lzh"));
  MemberHeader h1 = Parsed(FixtureBytes("lha_unix114i/h1_lh5.lzh"));
  MemberHeader h2 = Parsed(FixtureBytes("lha_unix114i/h2_lh5.lzh"));
  for (const MemberHeader* h : {&h0, &h1, &h2}) {
    EXPECT_EQ(h->path, "gpl-2");
    EXPECT_EQ(h->original_size, 18092u);
    EXPECT_EQ(h->os_id, kOsUnix);
    EXPECT_EQ(h->unix_mode, 0100444);
    EXPECT_EQ(h->unix_uid, 1000);
    EXPECT_EQ(h->unix_time, 0x4B3D3B00u);
  }
  EXPECT_EQ(h0.header_length, 41u);
  // Level 1 counts the extended headers in the packed size; we do not.
  EXPECT_EQ(h1.packed_size, h2.packed_size);
  EXPECT_TRUE(h2.has_header_crc);

  // OS-9/68k LHa counts its level-2 header 2 bytes short; its level-0
  // headers carry the Unix time and OS-9 attributes its later levels keep
  // in 54h and 50h (UTC-6 at packing: the DOS words say midnight).
  MemberHeader osk = Parsed(FixtureBytes("lha_osk_201/h2_lh5.lzh"));
  EXPECT_EQ(osk.header_length, 46u);
  EXPECT_EQ(osk.path, "gpl-2");
  for (const char* level : {"0", "1", "2"}) {
    MemberHeader h =
        Parsed(FixtureBytes(std::string("lha_osk_201/h") + level + "_lh5.lzh"));
    EXPECT_EQ(h.unix_time, 1262325600u) << level;
    EXPECT_EQ(h.unix_mode, 047) << level;
    if (h.level < 2) {
      EXPECT_EQ(h.dos_time, 0x3C210000u) << level;
    }
  }

  // Level 3: 32-bit extended-header sizes.
  MemberHeader h3 = Parsed(FixtureBytes("lha_os2_208/h3_lh5.lzh"));
  EXPECT_EQ(h3.level, 3);
  EXPECT_EQ(h3.original_size, 18092u);
  EXPECT_EQ(h3.os_id, kOsOs2);

  // Sizes of 4 GiB and more come from extended header 42h.
  MemberHeader huge = Parsed(FixtureBytes("morphos_lha_2717/h2_huge.lzh"));
  EXPECT_EQ(huge.original_size, 4718592000u);
  EXPECT_EQ(huge.path, "zero.bin");

  // An Amiga comment after a NUL in the name is not part of the path.
  MemberHeader amiga = Parsed(FixtureBytes("morphos_lha_2717/h0_metadata.lzh"));
  EXPECT_EQ(amiga.path, "metadata.txt");
  EXPECT_GT(amiga.name.size(), amiga.path.size());

  // Directories stored as empty -lh0- members name a directory.
  Bytes dirs = FixtureBytes("lha_amiga_122/lh0_dirs_bug.lzh");
  MemberHeader empty_dir = Parsed(Bytes(dirs.begin() + 126, dirs.end()));
  EXPECT_EQ(empty_dir.path, "MainDir/02_EmptyDir");
  EXPECT_TRUE(empty_dir.is_directory());
}

TEST(Header, RewritingKeepsTheLength) {
  for (int level : {0, 1, 2}) {
    MemberHeader header = Sample(level, "DIR/FILE.DAT");
    header.packed_size = header.original_size = 0;
    header.data_crc = 0;
    size_t first = Built(header).size();
    header.packed_size = 0xFFFF0000u;
    header.original_size = 0xFFFFFFFFu;
    header.data_crc = 0x1234;
    std::memcpy(header.method_id, "-lh0-", 6);
    EXPECT_EQ(Built(header).size(), first) << "level " << level;
  }
}

TEST(Header, Level2LengthNeverEndsInZeroByte) {
  // The header length's low byte is the archive's first byte, where 0
  // means the end; a pad byte moves it off 0.
  for (size_t name = 1; name < 300; ++name) {
    Bytes bytes = Built(Sample(2, std::string(name, 'N')));
    ASSERT_NE(bytes[0], 0) << name;
    ASSERT_EQ(Parsed(bytes).path, std::string(name, 'N'));
  }
}

TEST(Header, RefusesWhatTheFormatCannotHold) {
  Bytes bytes;
  MemberHeader big = Sample(2, "BIG");
  big.original_size = uint64_t{1} << 32;
  EXPECT_EQ(BuildHeader(big, &bytes), Result::kSizeMismatch);
  EXPECT_EQ(BuildHeader(Sample(0, std::string(234, 'N')), &bytes),
            Result::kBadHeader);
  EXPECT_EQ(BuildHeader(Sample(3, "A"), &bytes), Result::kBadHeader);
  // A long name moves to extended header 01h in level 1.
  MemberHeader long_name = Parsed(Built(Sample(1, std::string(240, 'N'))));
  EXPECT_EQ(long_name.path, std::string(240, 'N'));
}

// Every prefix of a good header is "truncated", never more.
TEST(Header, EveryPrefixIsTruncated) {
  for (int level : {0, 1, 2}) {
    Bytes bytes = Built(Sample(level, "SRC/LIB/A.C"));
    for (size_t length = 0; length < bytes.size(); ++length) {
      MemberHeader header;
      size_t needed = 0;
      Bytes prefix(bytes.begin(), bytes.begin() + length);
      ASSERT_EQ(ParseHeader(prefix, &header, &needed), Result::kTruncated)
          << "level " << level << " length " << length;
      ASSERT_GT(needed, length);
    }
  }
}

TEST(Header, MalformedHeaders) {
  struct Case {
    const char* what;
    int level;
    void (*spoil)(Bytes*);
    Result expected;
  };
  const Case cases[] = {
      {"level 0 shorter than its fixed part", 0, [](Bytes* b) { (*b)[0] = 19; },
       Result::kBadHeader},
      {"level 0 name past the header", 0, [](Bytes* b) { (*b)[21] = 200; },
       Result::kBadHeader},
      {"level 0 checksum", 0, [](Bytes* b) { (*b)[1] ^= 1; },
       Result::kHeaderChecksum},
      {"level 1 checksum", 1, [](Bytes* b) { (*b)[1] ^= 1; },
       Result::kHeaderChecksum},
      {"level 2 header CRC", 2, [](Bytes* b) { (*b)[7] ^= 1; },
       Result::kHeaderChecksum},
      {"level 2 shorter than its fixed part", 2,
       [](Bytes* b) { (*b)[0] = 25, (*b)[1] = 0; }, Result::kBadHeader},
      {"unknown level", 2, [](Bytes* b) { (*b)[20] = 4; }, Result::kBadHeader},
      {"level 2 extended header of size 2", 2, [](Bytes* b) { (*b)[24] = 2; },
       Result::kBadHeader},
      {"level 2 chain running past the header", 2,
       [](Bytes* b) { (*b)[24] = 0xF0; }, Result::kBadHeader},
      {"level 1 extended headers larger than the packed size", 1,
       [](Bytes* b) {
         for (int i = 7; i < 11; ++i) (*b)[i] = 0;
         FixChecksum(b);
       },
       Result::kBadHeader},
      {"level 1 extended header of size 0 < 3", 1,
       [](Bytes* b) {
         size_t at = (*b)[0];  // the first size word ends the base header
         (*b)[at] = 1, (*b)[at + 1] = 0;
         FixChecksum(b);
       },
       Result::kBadHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = Built(Sample(c.level, "SRC/A.C"));
    c.spoil(&bytes);
    MemberHeader header;
    EXPECT_EQ(ParseHeader(bytes, &header), c.expected);
    // Trusted, a wrong checksum or CRC is taken as it is, with the same
    // fields; a malformed header is still refused.
    const bool checksum = c.expected == Result::kHeaderChecksum;
    MemberHeader trusted;
    EXPECT_EQ(ParseHeader(bytes, &trusted, nullptr, HeaderCheck::kTrust),
              checksum ? Result::kOk : c.expected);
    if (checksum) {
      EXPECT_EQ(trusted.path, header.path);
      EXPECT_EQ(trusted.header_length, header.header_length);
      EXPECT_EQ(trusted.packed_size, header.packed_size);
    }
  }
}

// Extended headers we do not know, and known ones too short to read, are
// stepped over.
TEST(Header, SkipsUnknownAndShortExtendedHeaders) {
  Bytes bytes = Built(Sample(1, "A.C"));
  // Splice two extended headers in front of the chain: type 7Fh with 4
  // bytes of data, and a 50h (Unix mode) with 1 byte instead of 2.
  size_t first_size_at = bytes[0];
  uint16_t old_first = static_cast<uint16_t>(bytes[first_size_at] |
                                             bytes[first_size_at + 1] << 8);
  const Bytes unknown = {0x7F, 1, 2, 3, 4, 4, 0};
  const Bytes short_mode = {0x50, 0x24, static_cast<uint8_t>(old_first),
                            static_cast<uint8_t>(old_first >> 8)};
  bytes[first_size_at] = static_cast<uint8_t>(unknown.size());
  bytes[first_size_at + 1] = 0;
  size_t insert_at = first_size_at + 2;
  bytes.insert(bytes.begin() + insert_at, short_mode.begin(), short_mode.end());
  bytes.insert(bytes.begin() + insert_at, unknown.begin(), unknown.end());
  // The packed size of level 1 counts the extended headers.
  bytes[7] =
      static_cast<uint8_t>(bytes[7] + unknown.size() + short_mode.size());
  FixChecksum(&bytes);
  MemberHeader header = Parsed(bytes);
  EXPECT_EQ(header.path, "A.C");
  EXPECT_FALSE(header.unix_mode.has_value());
  EXPECT_EQ(header.packed_size, 1234u);
}

// 44h and 45h: the path in UTF-16LE beside the code-page name, taken only
// where it covers every part the header stores.
TEST(Header, UnicodeNames) {
  using zav_test::RawExtended;
  using zav_test::Utf16;
  struct Case {
    std::vector<RawExtended> extended;
    bool directory;
    std::string unicode_path;
  };
  const Case cases[] = {
      {{{0x01, "???.txt"},
        {0x02, "??\xFF"},
        {0x44, Utf16(u"日本語.txt")},
        {0x45, Utf16(u"資料\uFFFF")}},
       false,
       "資料/日本語.txt"},
      // Written before the code-page headers, a surrogate pair, a NUL end.
      {{{0x44, Utf16(u"\U0001F600.txt") + std::string(2, '\0') + "xx"},
        {0x01, "?.txt"}},
       false,
       "\U0001F600.txt"},
      // A directory: its components in 45h alone.
      {{{0x02, "a\xFF?\xFF"}, {0x45, Utf16(u"a\uFFFFé\uFFFF")}}, true, "a/é"},
      // A directory stored without its Unicode form: none.
      {{{0x01, "x.txt"}, {0x02, "?\xFF"}, {0x44, Utf16(u"x.txt")}}, false, ""},
      // A lone surrogate.
      {{{0x01, "?"}, {0x44, Utf16(u"a") + std::string("\x00\xD8", 2)}},
       false,
       "a\uFFFD"},
  };
  for (const Case& c : cases) {
    std::string raw = zav_test::RawLevel2Member(c.extended, "", 0, c.directory);
    MemberHeader header = Parsed(Bytes(raw.begin(), raw.end()));
    EXPECT_EQ(header.unicode_path, c.unicode_path) << header.path;
  }
}

}  // namespace
}  // namespace lzh
