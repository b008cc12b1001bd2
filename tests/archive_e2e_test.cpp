// The archive browser as users meet it: the real zav in a tmux pane of
// 80x25 on an archive the real lha made of a folder with Japanese names and
// nested folders, driven key by key and read back from the pane.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace {

using zav_test::ColumnOf;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;
using zav_test::WriteFile;

const std::string kZav = ZAV_BINARY_DIR "/zav";
const std::string kLha = ZAV_BINARY_DIR "/lha";

// files/ARC.LZH, packed by lha from files/src:
//   a.txt (6 bytes), docs/b.txt (2), docs/日記.txt (1,000),
//   docs/sub/深い.c (3,893 of a compressible text)
struct Fixture {
  Fixture() {
    namespace fs = std::filesystem;
    fs::create_directories(dir.File("home"));
    fs::create_directories(dir.File("work"));
    fs::create_directories(dir.File("files/src/docs/sub"));
    WriteFile(dir.File("files/src/a.txt"), "hello\n");
    WriteFile(dir.File("files/src/docs/b.txt"), "b\n");
    WriteFile(dir.File("files/src/docs/日記.txt"), std::string(1000, 'n'));
    std::string lines;
    for (int i = 1; i <= 1000; ++i) lines += std::to_string(i) + "\n";
    WriteFile(dir.File("files/src/docs/sub/深い.c"), lines);
    std::string pack = "cd " + dir.File("files/src") + " && HOME=" +
                       dir.File("home") + " " + kLha +
                       " a -xr2 ../ARC.LZH '*.*' > /dev/null";
    EXPECT_EQ(std::system(pack.c_str()), 0);
  }
  TempDir dir;
};

// zav with `arguments` in the fixture's files folder (drive E:), its work
// directory the fixture's own (drive W:); the exit code goes to a file.
struct Zav {
  Zav(const Fixture& fixture, const std::string& arguments)
      : fixture(fixture),
        session(80, 25,
                "cd " + fixture.dir.File("files") +
                    " && HOME=" + fixture.dir.File("home") +
                    " ZAV='W:\\' ZAV_DRIVES='E:=" + fixture.dir.File("files") +
                    ";W:=" + fixture.dir.File("work") + "' " + kZav +
                    arguments +
                    "; echo $? > " + fixture.dir.File("exit") +
                    "; exec sleep 600") {}

  std::string Row(int row) { return session.Row(row); }
  bool RowHas(int row, const std::string& text, int column = -1) {
    return session.RowHas(row, text, column);
  }
  void Key(const std::string& key) { session.Press(key); }
  void Answer(const std::string& text) { session.Answer(text); }
  bool Exited(std::string* code) {
    bool done = TmuxSession::WaitUntil(
        [&] { return !ReadFile(fixture.dir.File("exit")).empty(); });
    *code = ReadFile(fixture.dir.File("exit"));
    return done;
  }

  const Fixture& fixture;
  TmuxSession session;
};

TEST(ArchiveEndToEnd, BrowsingAnArchiveAndBackToItsFolder) {
  Fixture fixture;
  Zav zav(fixture, "");
  ASSERT_TRUE(zav.RowHas(24, "L:装置"));
  // RETURN on the archive (the listing's first file after the folder).
  ASSERT_TRUE(zav.RowHas(3, "<DIR>"));  // on SRC
  zav.Key("Down");
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] { return zav.Row(3).find("<DIR>") == std::string::npos; }));
  zav.Key("Enter");
  ASSERT_TRUE(zav.RowHas(6, "《  ARC.LZH  》  4 Files", 1)) << zav.Row(6);
  ASSERT_TRUE(zav.session.Idle());  // the screen read at once below
  EXPECT_EQ(ColumnOf(zav.Row(6), "Original  Packed Date     Time"), 47);
  EXPECT_TRUE(zav.RowHas(24, "U:解凍"));

  // The tree, sorted by name with directories first: the lines, the names
  // and the columns of sizes and stamps.
  const std::vector<std::pair<int, std::string>> tree = {
      {7, "    ├──a.txt"},
      {8, "    └─<docs>"},
      {9, "        ├──b.txt"},
      {10, "        ├──日記.txt"},
      {11, "        └─<sub>"},
      {12, "            └──深い.c"},
  };
  for (const auto& [row, text] : tree)
    EXPECT_EQ(ColumnOf(zav.Row(row), text), 0) << zav.Row(row);
  EXPECT_EQ(ColumnOf(zav.Row(7), "       6"), 47);
  EXPECT_EQ(ColumnOf(zav.Row(10), "    1000"), 47);
  EXPECT_EQ(ColumnOf(zav.Row(12), "    3893"), 47);
  // The member line: path, size, ratio and stamp; the indicator on row 2.
  EXPECT_TRUE(zav.RowHas(3, "a.txt", 3));
  EXPECT_EQ(ColumnOf(zav.Row(3), "      6 Bytes 100.0% "), 43);
  EXPECT_EQ(ColumnOf(zav.Row(2), "N"), 2);

  // DOWN to the Japanese name: its path on row 3.
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "docs/b.txt", 3));
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "docs/日記.txt", 3));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_EQ(ColumnOf(zav.Row(3), "   1000 Bytes"), 43);

  // Sort by archive order (the order lha wrote): p on row 2, the member
  // under the cursor line's colour.
  zav.Key("s");
  ASSERT_TRUE(zav.RowHas(10, "[ ソート ]"));
  zav.Key("p");
  ASSERT_TRUE(zav.RowHas(2, "P", 2));
  ASSERT_TRUE(zav.RowHas(3, "a.txt", 3));

  // Narrow to *.txt: three of four, "3/4 Files".
  zav.Key("f");
  ASSERT_TRUE(zav.RowHas(10, "[ 検索ﾌｧｲﾙ名 ]"));
  zav.Answer("*.txt");
  ASSERT_TRUE(zav.RowHas(6, "》  3/4 Files"));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_EQ(zav.Row(12).find("深い"), std::string::npos);
  zav.Key("f");
  ASSERT_TRUE(zav.RowHas(10, "[ 検索ﾌｧｲﾙ名 ]"));
  zav.Answer("");
  ASSERT_TRUE(zav.RowHas(6, "》  4 Files"));

  // Mark by pattern (SHIFT + ':' is '*'): the members whose path's first
  // 14 bytes match, the directory in front: the three .txt files.
  zav.Key("*");
  ASSERT_TRUE(zav.RowHas(10, "[ 検索ﾌｧｲﾙ名 ]"));
  zav.Answer("*.TXT");
  ASSERT_TRUE(zav.RowHas(4, " ﾏｰｸ :    3 Files", 2)) << zav.Row(4);

  // P writes the list file into the work directory (whole once the
  // browser waits again).
  zav.Key("p");
  ASSERT_TRUE(zav.session.Idle());
  std::string bytes = ReadFile(fixture.dir.File("work/LZH_TREE.ZAV"));
  ASSERT_GE(bytes.size(), 79u + 2 + 6 * 80);
  EXPECT_EQ(bytes.substr(79, 2), "\r\n");
  for (size_t record = 81; record < bytes.size(); record += 80)
    EXPECT_EQ(bytes[record + 79], '\n') << record;

  // BS: the folder, the cursor on the archive.
  zav.Key("BSpace");
  ASSERT_TRUE(zav.RowHas(1, "Archive File: E:¥*.*", 3));
  ASSERT_TRUE(zav.session.Idle());
  std::vector<std::string> coloured = zav.session.Capture(true);
  bool highlighted = false;
  for (const std::string& row : coloured)
    if (row.find("ARC") != std::string::npos &&
        row.find("\x1b[7m") != std::string::npos)
      highlighted = true;
  EXPECT_TRUE(highlighted);
  zav.Key("q");
  std::string code;
  ASSERT_TRUE(zav.Exited(&code));
  EXPECT_EQ(code, "0\n");
}

TEST(ArchiveEndToEnd, StartedOnTheArchiveAndNested) {
  Fixture fixture;
  {
    // `zav ARC.LZH`: the archive at once; BS lists its folder.
    Zav zav(fixture, " ARC.LZH");
    ASSERT_TRUE(zav.RowHas(6, "《  ARC.LZH  》  4 Files", 1));
    zav.Key("BSpace");
    ASSERT_TRUE(zav.RowHas(1, "Archive File: E:¥*.*", 3));
    EXPECT_TRUE(zav.RowHas(24, "L:装置"));
    zav.Key("q");
    std::string code;
    ASSERT_TRUE(zav.Exited(&code));
    EXPECT_EQ(code, "0\n");
  }
  std::filesystem::remove(fixture.dir.File("exit"));
  {
    // `zav -n ARC.LZH`: B does nothing, BS ends the run without farewell.
    Zav zav(fixture, " -n ARC.LZH");
    ASSERT_TRUE(zav.RowHas(6, "《  ARC.LZH  》  4 Files", 1));
    EXPECT_TRUE(zav.RowHas(24, "Q:戻る"));
    zav.Key("b");
    // Still in the archive: DOWN moves its cursor.
    zav.Key("Down");
    ASSERT_TRUE(zav.RowHas(3, "docs/", 3)) << zav.Row(3);
    zav.Key("BSpace");
    std::string code;
    ASSERT_TRUE(zav.Exited(&code));
    EXPECT_EQ(code, "0\n");
    ASSERT_TRUE(zav.session.Drawn());
    EXPECT_EQ(zav.Row(3).find("また、あなたに"), std::string::npos);
  }
}

// A level-2 member stored as is under a name that holds a drive's path
// ("E:\\SECRET.TXT"): the bytes an archiver of another system may write.
std::string StoredLevel2(const std::string& name, const std::string& data) {
  auto le = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
  };
  uint16_t crc = 0;
  for (unsigned char c : data) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (crc & 1 ? 0xA001 : 0);
  }
  std::string base = "-lh0-" + le(data.size(), 4) + le(data.size(), 4) +
                     le(1000000000, 4) + '\x20' + '\x02' + le(crc, 2) + 'U';
  std::string extended = '\x01' + name + le(0, 2);
  return le(2 + base.size() + 2 + extended.size(), 2) + base +
         le(extended.size(), 2) + extended + data;
}

// U and D on such a member: LHA gets the name as stored, not turned into
// the host path the drive's path would name.
TEST(ArchiveEndToEnd, AMemberStoredUnderADrivesPath) {
  Fixture fixture;
  std::filesystem::create_directories(fixture.dir.File("files/OUT"));
  WriteFile(fixture.dir.File("files/DRIVE.LZH"),
            StoredLevel2("E:\\SECRET.TXT", "bs\n") +
                StoredLevel2("OK.TXT", "ok\n") + std::string(1, '\0'));
  Zav zav(fixture, " DRIVE.LZH");
  ASSERT_TRUE(zav.RowHas(6, "《  DRIVE.LZH  》  2 Files", 1)) << zav.Row(6);
  ASSERT_TRUE(zav.RowHas(7, "E:¥SECRET.TXT")) << zav.Row(7);
  zav.Key("u");
  ASSERT_TRUE(zav.session.WaitForText("[ ドライブ ]"));
  zav.Key("Enter");
  ASSERT_TRUE(zav.session.WaitForText("Tree=E:¥"));
  zav.Key("Down");
  ASSERT_TRUE(zav.session.WaitForText("Tree=E:¥OUT¥"));
  zav.Key("Enter");
  ASSERT_TRUE(zav.session.WaitForText("好きなキーを押してネ"));
  EXPECT_EQ(ReadFile(fixture.dir.File("files/OUT/SECRET.TXT")), "bs\n");
  zav.Key("Space");
  zav.Key("d");
  ASSERT_TRUE(zav.session.WaitForText(" 削 除 ＯＫ ? "));
  zav.Key("y");
  ASSERT_TRUE(zav.session.WaitForText("本当にいいの ?"));
  zav.Key("y");
  ASSERT_TRUE(zav.session.WaitForText("好きなキーを押してネ"));
  EXPECT_EQ(ReadFile(fixture.dir.File("files/DRIVE.LZH")).find("SECRET"),
            std::string::npos);
}

}  // namespace
