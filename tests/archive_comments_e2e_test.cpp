// Comments that travel into archives and back, as users meet them: the
// real zav and the real lha in a tmux pane of 80x25; files packed with
// their comments by method A, the comments shown and edited in the archive
// browser and written back into the archive when it is left; lhasa reads
// what came of it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/tmux.h"

namespace {

using zav_test::CommandOutput;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;
using zav_test::WriteFile;

const std::string kZav = ZAV_BINARY_DIR "/zav";
const std::string kLha = ZAV_BINARY_DIR "/lha";
const char* const kAnyKey = "《 好きなキーを押してネ 》";
const char* const kListComment = "コメント・ファイル (ZAV用)";

// files/: A.TXT and B.TXT with comments in _FILES.ZAV, PLAIN.LZH packed by
// lha without a comment list; the work directory is the fixture's (W:).
struct Fixture {
  Fixture() {
    namespace fs = std::filesystem;
    fs::create_directories(dir.File("home"));
    fs::create_directories(dir.File("work"));
    fs::create_directories(dir.File("files"));
    WriteFile(dir.File("files/A.TXT"), "the text of a\n");
    WriteFile(dir.File("files/B.TXT"), std::string(3000, 'b'));
    // "Comment of A", "B's comment" as the program writes them.
    WriteFile(dir.File("files/_FILES.ZAV"),
              "A        TXT        14 95-05-01   12:34   Comment of A\r\n"
              "B        TXT      3000 95-05-01   12:34   B's comment\r\n");
    std::string pack = "cd " + dir.File("files") +
                       " && HOME=" + dir.File("home") + " " + kLha +
                       " a PLAIN.LZH A.TXT B.TXT > /dev/null";
    EXPECT_EQ(std::system(pack.c_str()), 0);
  }
  std::string File(const std::string& name) {
    return dir.File("files/" + name);
  }
  TempDir dir;
};

struct Zav {
  explicit Zav(Fixture& fixture)
      : fixture(fixture),
        session(80, 25,
                "cd " + fixture.dir.File("files") +
                    " && HOME=" + fixture.dir.File("home") +
                    " ZAV='W:\\' ZAV_DRIVES='E:=" + fixture.dir.File("files") +
                    ";W:=" + fixture.dir.File("work") + "' " + kZav +
                    "; exec sleep 600") {}

  bool RowHas(int row, const std::string& text, int column = -1) {
    return session.RowHas(row, text, column);
  }
  bool Shows(const std::string& text) { return session.WaitForText(text); }
  std::string Screen() {
    std::string text;
    for (const std::string& row : session.Capture()) text += row + "\n";
    return text;
  }
  void Key(const std::string& key) { session.Press(key); }
  void Answer(const std::string& text) { session.Answer(text); }
  bool Idle() { return RowHas(3, "どの ファイル を処理しますか？"); }
  // The archive opened, with the comments shown (1): the first time by
  // listing its name alone (F), later with the cursor on it, where the
  // directory browser puts it back.
  bool Open(const std::string& archive) {
    Key("f");
    if (!Shows("[ 検索ﾌｧｲﾙ名 ]")) return false;
    Answer(archive);
    if (!RowHas(5, "1 Files")) return false;
    return OpenAgain();
  }
  // (The comments stay shown for the rest of the run once 1 showed them:
  // whether to press 1 is read off the whole screen once the browser
  // waits.) True once the browser waits with the comments shown and the
  // pane shows all it drew, so that its rows can be read at once.
  bool OpenAgain() {
    Key("Enter");
    if (!Shows("》") || !session.Idle()) return false;
    if (session.Row(6).find("Comment") == std::string::npos) Key("1");
    return RowHas(6, "Comment") && session.Idle();
  }
  // The archive browser's row of a member.
  int RowOf(const std::string& name) {
    std::vector<std::string> pane = session.Capture();
    for (int row = 7; row < 24; ++row)
      if (pane[row].find(name) != std::string::npos) return row;
    return -1;
  }
  // I on the member, the comment typed over the one there, RETURN. The
  // cursor goes to the first member, then DOWN a key at a time until row 3,
  // read once the browser waits again, shows the member.
  void EditComment(const std::string& name, const std::string& comment) {
    Key("<");
    session.Idle();
    for (int i = 0;
         i < 4 && session.Row(3).find(name + " ") == std::string::npos; ++i) {
      Key("Down");
      session.Idle();
    }
    EXPECT_NE(session.Row(3).find(name + " "), std::string::npos) << name;
    Key("i");
    Answer(comment);
  }

  Fixture& fixture;
  TmuxSession session;
};

// The lines of `text` with their letters in lower case (lhasa shows MS-DOS
// names so).
std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(ArchiveCommentsEndToEnd, PackedWithCommentsShownEditedAndKept) {
  Fixture fixture;
  Zav zav(fixture);
  ASSERT_TRUE(zav.Idle());
  // A.TXT and B.TXT marked, packed with method A into ARC.LZH.
  ASSERT_TRUE(zav.RowHas(3, "      14", 54));  // the cursor on A.TXT
  zav.Key("Space");
  ASSERT_TRUE(zav.RowHas(3, "    3000", 54));
  zav.Key("Space");
  ASSERT_TRUE(zav.RowHas(4, "ﾏｰｸ :    2 Files", 3));
  zav.Key("p");
  ASSERT_TRUE(zav.Shows("[ 凍結の方法 ]"));
  zav.Key("a");
  ASSERT_TRUE(zav.Shows("[ 書 庫 名 ]"));
  zav.Answer("ARC.LZH");
  ASSERT_TRUE(zav.Shows(kAnyKey)) << zav.Screen();
  zav.Key("Space");
  ASSERT_TRUE(zav.Idle());

  // lhasa: the comment list at the root, the files as they were.
  std::string listing =
      Lower(CommandOutput("lhasa l " + fixture.File("ARC.LZH")));
  EXPECT_NE(listing.find(" _files_a.zav\n"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("/_files_a.zav"), std::string::npos) << listing;
  TempDir out;
  ASSERT_EQ(std::system(("cd " + out.path() + " && lhasa xq " +
                         fixture.File("ARC.LZH") + " > /dev/null")
                            .c_str()),
            0);
  EXPECT_EQ(ReadFile(out.File("a.txt")), ReadFile(fixture.File("A.TXT")));
  EXPECT_EQ(ReadFile(out.File("b.txt")), ReadFile(fixture.File("B.TXT")));

  // Opened: both comments, and the list's own.
  ASSERT_TRUE(zav.Open("ARC.LZH")) << zav.Screen();
  ASSERT_TRUE(zav.Shows("Comment of A")) << zav.Screen();
  EXPECT_GT(zav.RowOf("B's comment"), 0) << zav.Screen();
  EXPECT_GT(zav.RowOf(kListComment), 0) << zav.Screen();

  // B's comment edited, BS back; opened again, the edit is there.
  zav.EditComment("B.TXT", "Edited in the archive");
  ASSERT_TRUE(zav.Shows("Edited in the archive"));
  zav.Key("BSpace");
  ASSERT_TRUE(zav.Idle()) << zav.Screen();
  ASSERT_TRUE(zav.OpenAgain()) << zav.Screen();
  ASSERT_TRUE(zav.Shows("Edited in the archive")) << zav.Screen();
  EXPECT_GT(zav.RowOf("Comment of A"), 0);
  EXPECT_EQ(zav.RowOf("B's comment"), -1);

  // Narrowed to B.TXT, its comment edited again: A's, outside the
  // pattern, stays.
  zav.Key("f");
  ASSERT_TRUE(zav.Shows("[ 検索ﾌｧｲﾙ名 ]"));
  zav.Answer("B.*");
  ASSERT_TRUE(zav.Shows("1/3 Files")) << zav.Screen();
  zav.EditComment("B.TXT", "Edited while narrowed");
  ASSERT_TRUE(zav.Shows("Edited while narrowed"));
  zav.Key("BSpace");
  ASSERT_TRUE(zav.Idle());
  ASSERT_TRUE(zav.OpenAgain()) << zav.Screen();
  ASSERT_TRUE(zav.Shows("Edited while narrowed")) << zav.Screen();
  EXPECT_GT(zav.RowOf("Comment of A"), 0) << zav.Screen();

  // Every comment erased: the list stays, empty.
  zav.EditComment("A.TXT", "");
  zav.EditComment("B.TXT", "");
  zav.EditComment("_FILES_A.ZAV", "");
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] { return zav.RowOf("Edited while narrowed") == -1; }));
  zav.Key("BSpace");
  ASSERT_TRUE(zav.Idle());
  listing = Lower(CommandOutput("lhasa l " + fixture.File("ARC.LZH")));
  EXPECT_NE(listing.find(" 0 100.0%"), std::string::npos) << listing;  // empty
  EXPECT_NE(listing.find(" _files_a.zav\n"), std::string::npos) << listing;
  ASSERT_TRUE(zav.OpenAgain()) << zav.Screen();
  EXPECT_EQ(zav.RowOf("Comment of A"), -1) << zav.Screen();
  EXPECT_EQ(zav.RowOf(kListComment), -1) << zav.Screen();
}

TEST(ArchiveCommentsEndToEnd, AnArchiveWithoutCommentsGetsThem) {
  Fixture fixture;
  Zav zav(fixture);
  ASSERT_TRUE(zav.Idle());
  ASSERT_TRUE(zav.Open("PLAIN.LZH")) << zav.Screen();
  zav.EditComment("A.TXT", "A comment at last");
  ASSERT_TRUE(zav.Shows("A comment at last"));
  zav.Key("BSpace");
  ASSERT_TRUE(zav.Idle());
  ASSERT_TRUE(zav.OpenAgain()) << zav.Screen();
  ASSERT_TRUE(zav.Shows("A comment at last")) << zav.Screen();
  // The new comment list itself has no comment of its own.
  EXPECT_GT(zav.RowOf("_FILES_A.ZAV"), 0) << zav.Screen();
  EXPECT_EQ(zav.RowOf(kListComment), -1);
  std::string listing =
      Lower(CommandOutput("lhasa l " + fixture.File("PLAIN.LZH")));
  EXPECT_NE(listing.find(" _files_a.zav\n"), std::string::npos) << listing;
}

}  // namespace
