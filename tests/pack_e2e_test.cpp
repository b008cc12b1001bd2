// Packing, unpacking and the archive operations as users meet them: the
// real zav and lha in a tmux pane of 80x25, started in a fixture folder of
// its own (drive E:), every result checked on disk with the peers (lhasa,
// 7-Zip, bsdtar) and byte for byte against the originals.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;
using zav_test::CommandOutput;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;

const std::string kZav = ZAV_BINARY_DIR "/zav";
const std::string kLha = ZAV_BINARY_DIR "/lha";
const char* const kAnyKey = "《 好きなキーを押してネ 》";

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The files that go into the archives: Japanese names, text and binary.
const std::vector<std::pair<std::string, std::string>>& Originals() {
  static const std::vector<std::pair<std::string, std::string>> files = [] {
    std::string binary;
    for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>(i * 31));
    return std::vector<std::pair<std::string, std::string>>{
        {"日記.txt", "今日は晴れ。\r\n"},
        {"メモ.txt", std::string(3000, 'm')},
        {"DATA.BIN", binary}};
  }();
  return files;
}

std::string Text(char letter) { return std::string(500 + letter, letter); }

// zav started in "files" (E:), its work directory "work" (W:), HOME a
// folder of its own. The work directory is a drive's root so that its DOS
// path holds no alias: an alias such as ZAV-T~19 is worked out again in
// lha's process, and in a folder like /tmp, where other programs' folders
// come and go meanwhile, it can come out as another folder's (see the
// note of the session).
struct Zav {
  explicit Zav(const std::string& start = "")
      : session(80, 25,
                "cd " + dir.File("files") + " && HOME=" + dir.File("home") +
                    " ZAV='W:\\' ZAV_DRIVES='E:=" + dir.File("files") +
                    ";W:=" + dir.File("work") + "' " + kZav + " " + start +
                    "; echo $? > " + dir.File("exit") + "; exec sleep 600") {}

  struct Fixture {
    explicit Fixture(const TempDir& dir) {
      for (const char* folder : {"home", "work", "files/OUT", "files/NEST"})
        fs::create_directories(dir.File(folder));
      for (const auto& [name, contents] : Originals())
        std::ofstream(dir.File("files/" + name), std::ios::binary) << contents;
      // In NEST: ARC.LZH of four texts; OUTER.LZH holding INNER.LZH.
      const std::string nest = dir.File("files/NEST");
      for (char c : std::string("ABCDX"))
        std::ofstream(nest + "/" + c + ".TXT") << Text(c);
      Lha(nest, "a -h2 ARC.LZH A.TXT B.TXT C.TXT D.TXT");
      Lha(nest, "a -h2 INNER.LZH X.TXT");
      Lha(nest, "a -h2 OUTER.LZH INNER.LZH A.TXT");
      for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "X.TXT",
                               "INNER.LZH"})
        fs::remove(nest + "/" + name);
    }
    static void Lha(const std::string& folder, const std::string& words) {
      ASSERT_EQ(std::system(("cd " + Quoted(folder) + " && " + kLha + " " +
                             words + " >/dev/null")
                                .c_str()),
                0);
    }
  };

  bool RowHas(int row, const std::string& text, int column = -1) {
    return session.RowHas(row, text, column);
  }
  bool Shows(const std::string& text) {
    if (session.WaitForText(text)) return true;
    std::string screen;
    for (const std::string& row : session.Capture()) screen += row + "\n";
    ADD_FAILURE() << "not on the screen: " << text << "\n" << screen;
    return false;
  }
  void Key(const std::string& key) { session.Press(key); }
  // HOME: every file marked (the totals on row 4 say so).
  void MarkAll() {
    Key("Home");
    ASSERT_TRUE(RowHas(4, "ﾏｰｸ :", 3));
  }
  // P and the method's letter.
  void Pack(const std::string& method) {
    Key("p");
    ASSERT_TRUE(Shows("[ 凍結の方法 ]"));
    Key(method);
  }
  void Type(const std::string& text) { session.PressText(text); }
  // The archive-name prompt answered with `name` over what it offers.
  // Each key waits for what it shows: keys typed ahead of the screen are
  // dropped, as on the PC-98.
  void ArchiveName(const std::string& name) {
    ASSERT_TRUE(Shows("[ 書 庫 名 ]"));
    int field = RowOf("[ 書 庫 名 ]") + 1;
    Key("Home");
    ASSERT_TRUE(TmuxSession::WaitUntil([&] {
      // Inside the frame's sides (the list shows left of it).
      std::string row = session.Row(field);
      size_t left = row.find("│"), right = row.rfind("│");
      return left != right &&
             row.find_first_not_of(' ', left + 3) == right;
    }));
    Type(name);
    ASSERT_TRUE(RowHas(field, name));
    Key("Enter");
  }
  int RowOf(const std::string& text) {
    std::vector<std::string> rows = session.Capture();
    for (size_t row = 0; row < rows.size(); ++row)
      if (rows[row].find(text) != std::string::npos) return static_cast<int>(row);
    return -1;
  }
  // The any-key pop-up after LHA, answered.
  void AfterLha() {
    ASSERT_TRUE(Shows(kAnyKey));
    Key("Space");
  }
  std::string File(const std::string& name) { return dir.File(name); }

  TempDir dir;
  Fixture fixture{dir};
  TmuxSession session;
};

// Member names as lhasa lists them, one a line.
std::vector<std::string> Members(const std::string& archive) {
  std::vector<std::string> names;
  std::string listing = CommandOutput("lhasa l " + Quoted(archive) + " 2>&1");
  // Lines between the two rules of dashes hold "... name" at their end.
  bool inside = false;
  size_t at = 0;
  while (at < listing.size()) {
    size_t end = listing.find('\n', at);
    std::string line = listing.substr(at, end - at);
    at = end == std::string::npos ? listing.size() : end + 1;
    if (line.rfind("----", 0) == 0) {
      inside = !inside;
      continue;
    }
    if (inside) names.push_back(line.substr(line.rfind(' ') + 1));
  }
  return names;
}

TEST(PackEndToEnd, PackOpenExtractWithTheTreeAndCompare) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "P:凍結"));
  // Every file marked, P, method A.
  zav.MarkAll();
  zav.Pack("a");
  zav.ArchiveName("ALL");
  zav.AfterLha();
  ASSERT_TRUE(zav.Shows("ALL     .LZH"));
  // lhasa reads it (and shows Japanese names as "?"); lha names them.
  EXPECT_EQ(Members(zav.File("files/ALL.LZH")),
            (std::vector<std::string>{"data.bin", "????.txt", "???L.txt"}));
  EXPECT_EQ(std::system(("lhasa t " + Quoted(zav.File("files/ALL.LZH")) +
                         " >/dev/null 2>&1").c_str()),
            0);
  std::string listing =
      CommandOutput(kLha + " l " + Quoted(zav.File("files/ALL.LZH")));
  for (const char* name : {"DATA.BIN", "日記.txt", "メモ.txt"})
    EXPECT_NE(listing.find(name), std::string::npos) << listing;
  // No work file is left, and the run's folder is there only while it runs.
  EXPECT_TRUE(fs::is_empty(zav.File("work/ZAV00001")));

  // Open it, X, into E:\OUT\ chosen on the tree.
  zav.Type("f");
  ASSERT_TRUE(zav.Shows("[ 検索ﾌｧｲﾙ名 ]"));
  zav.Key("Home");
  zav.Type("ALL.LZH");
  zav.Key("Enter");
  ASSERT_TRUE(zav.RowHas(6, "ALL     .LZH", 2));
  zav.Key("Enter");
  ASSERT_TRUE(zav.Shows("《  ALL.LZH  》  3 Files"));
  EXPECT_TRUE(zav.Shows("日記.txt"));
  zav.MarkAll();
  zav.Key("X");
  ASSERT_TRUE(zav.Shows("[ ドライブ ]"));
  zav.Key("e");
  zav.Key("Enter");
  ASSERT_TRUE(zav.Shows("Tree=E:¥"));
  zav.Key("Down");
  ASSERT_TRUE(zav.Shows("Tree=E:¥NEST¥"));
  zav.Key("Down");
  ASSERT_TRUE(zav.Shows("Tree=E:¥OUT¥"));
  zav.Key("Enter");
  zav.AfterLha();
  ASSERT_TRUE(zav.Shows("《  ALL.LZH  》  3 Files"));
  for (const auto& [name, contents] : Originals())
    EXPECT_EQ(ReadFile(zav.File("files/OUT/" + name)), contents) << name;
}

TEST(PackEndToEnd, TheFourMethods) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "P:凍結"));
  const std::string archive = zav.File("files/M.LZH");
  auto mark = [&](const std::string& pattern) {
    zav.Type("*");
    ASSERT_TRUE(zav.Shows("[ 検索ﾌｧｲﾙ名 ]"));
    zav.Key("Home");
    zav.Type(pattern);
    zav.Key("Enter");
    ASSERT_TRUE(zav.RowHas(4, "ﾏｰｸ :", 3));
  };
  // A: every file.
  zav.MarkAll();
  zav.Pack("a");
  zav.ArchiveName("M");
  zav.AfterLha();
  ASSERT_TRUE(zav.Shows("M       .LZH"));
  ASSERT_EQ(Members(archive).size(), 3u);

  // F freshens what the archive holds: a changed file replaces its member,
  // a new one does not go in.
  std::ofstream(zav.File("files/メモ.txt"), std::ios::binary) << "changed";
  fs::last_write_time(zav.File("files/メモ.txt"),
                      fs::file_time_type::clock::now() + std::chrono::hours(1));
  std::ofstream(zav.File("files/NEW.TXT"), std::ios::binary) << "new";
  mark("*.TXT");  // the listing does not know NEW.TXT yet
  zav.Pack("f");
  zav.ArchiveName("M");
  zav.AfterLha();
  ASSERT_TRUE(zav.Shows("NEW     .TXT"));
  EXPECT_EQ(Members(archive).size(), 3u);
  EXPECT_EQ(CommandOutput("lhasa p " + Quoted(archive) +
                          " 2>/dev/null | grep -c changed"),
            "1\n");

  // U adds what is new: NEW.TXT goes in.
  mark("NEW.TXT");
  zav.Pack("u");
  zav.ArchiveName("M");
  zav.AfterLha();
  ASSERT_TRUE(zav.Shows("NEW     .TXT"));
  EXPECT_EQ(Members(archive).size(), 4u);

  // M moves: the files are gone from the folder once they are packed.
  mark("*.TXT");
  zav.Pack("m");
  zav.ArchiveName("MOVED");
  zav.AfterLha();
  ASSERT_TRUE(zav.Shows("MOVED   .LZH"));
  EXPECT_EQ(Members(zav.File("files/MOVED.LZH")).size(), 3u);
  EXPECT_FALSE(fs::exists(zav.File("files/日記.txt")));
  EXPECT_FALSE(fs::exists(zav.File("files/NEW.TXT")));
  EXPECT_TRUE(fs::exists(zav.File("files/DATA.BIN")));
}

// What a peer extracts from the archive into a fresh folder: each file's
// contents by name.
std::vector<std::pair<std::string, std::string>> Extracted(
    const std::string& command, const std::string& archive,
    const std::string& folder) {
  fs::create_directories(folder);
  EXPECT_EQ(std::system(("cd " + Quoted(folder) + " && " + command + " " +
                         Quoted(archive) + " >/dev/null 2>&1")
                            .c_str()),
            0)
      << command;
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files.emplace_back(entry.path().filename().string(),
                       ReadFile(entry.path().string()));
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PackEndToEnd, DeleteAMemberThenCopyTwoIntoANewArchive) {
  Zav zav("NEST/ARC.LZH");
  const std::string archive = zav.File("files/NEST/ARC.LZH");
  ASSERT_TRUE(zav.Shows("《  ARC.LZH  》  4 Files"));
  // D on B.TXT, yes twice.
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "B.TXT", 3));
  zav.Key("d");
  ASSERT_TRUE(zav.Shows(" 削 除 ＯＫ ? "));
  zav.Key("y");
  ASSERT_TRUE(zav.Shows("本当にいいの ?"));
  zav.Key("y");
  zav.AfterLha();
  ASSERT_TRUE(zav.Shows("《  ARC.LZH  》  3 Files"));
  EXPECT_EQ(Members(archive),
            (std::vector<std::string>{"a.txt", "c.txt", "d.txt"}));
  EXPECT_EQ(Extracted("lhasa x", archive, zav.File("check/lhasa")),
            (std::vector<std::pair<std::string, std::string>>{
                {"a.txt", Text('A')}, {"c.txt", Text('C')},
                {"d.txt", Text('D')}}));

  // G: A.TXT and D.TXT into NEW.LZH, which the peers extract.
  zav.Key("Space");
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "D.TXT", 3));
  zav.Key("Space");
  ASSERT_TRUE(zav.RowHas(4, "2 Files"));
  zav.Key("g");
  ASSERT_TRUE(zav.Shows("[ 書 庫 名 ]"));
  zav.Type("new");
  zav.Key("Enter");
  ASSERT_TRUE(zav.Shows("Move File : D.TXT"));
  zav.AfterLha();
  const std::string copy = zav.File("files/NEST/NEW.LZH");
  const std::vector<std::pair<std::string, std::string>> two = {
      {"A.TXT", Text('A')}, {"D.TXT", Text('D')}};
  EXPECT_EQ(Extracted("7z x", copy, zav.File("check/7z")), two);
  EXPECT_EQ(Extracted("bsdtar xf", copy, zav.File("check/bsdtar")), two);
}

TEST(PackEndToEnd, AnArchiveInsideAnArchiveAndBack) {
  Zav zav("NEST/OUTER.LZH");
  ASSERT_TRUE(zav.Shows("《  OUTER.LZH  》  2 Files"));
  // RETURN on INNER.LZH: another zav, nested, on the extracted copy.
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "INNER.LZH", 3));
  zav.Key("Enter");
  ASSERT_TRUE(zav.Shows("《  INNER.LZH  》  1 Files"));
  EXPECT_TRUE(zav.Shows("X.TXT"));
  EXPECT_TRUE(zav.Shows("Q:戻る"));
  // BS ends the nested run; the outer one goes on, the copy gone.
  zav.Key("BSpace");
  ASSERT_TRUE(zav.Shows("《  OUTER.LZH  》  2 Files"));
  EXPECT_TRUE(fs::is_empty(zav.File("work/ZAV00001")));
  EXPECT_FALSE(fs::exists(zav.File("work/ZAV00002")));  // the nested one's went
  zav.Key("q");
  ASSERT_TRUE(zav.session.WaitUntil(
      [&] { return !ReadFile(zav.File("exit")).empty(); }));
  EXPECT_FALSE(fs::exists(zav.File("work/ZAV00001")));
}

// A run ended by a signal (a closed terminal, a kill) removes its work
// folder as a run that quits does, also while LHA's pop-up is up and the
// response file still lies in it: the runs of a day do not leave a folder
// each.
TEST(PackEndToEnd, ARunEndedByASignalTakesItsWorkFolderAlong) {
  for (bool popup_up : {false, true})
    for (int sig : {SIGHUP, SIGTERM}) {
      SCOPED_TRACE(testing::Message() << sig << (popup_up ? " pop-up" : ""));
      Zav zav;
      zav.MarkAll();
      zav.Pack("a");
      zav.ArchiveName("ALL");
      if (popup_up) {
        ASSERT_TRUE(zav.Shows(kAnyKey));
        ASSERT_FALSE(fs::is_empty(zav.File("work/ZAV00001")));
      } else {
        zav.AfterLha();
        ASSERT_TRUE(zav.Shows("ALL     .LZH"));
        ASSERT_TRUE(fs::is_empty(zav.File("work/ZAV00001")));
      }
      // zav is the child of the pane's shell, which writes its status.
      std::string shell = zav.session.Format("#{pane_pid}");
      std::string children =
          ReadFile("/proc/" + shell + "/task/" + shell + "/children");
      ASSERT_FALSE(children.empty());
      ASSERT_EQ(kill(std::stoi(children), sig), 0);
      ASSERT_TRUE(zav.session.WaitUntil(
          [&] { return !ReadFile(zav.File("exit")).empty(); }));
      EXPECT_FALSE(fs::exists(zav.File("work/ZAV00001")));
    }
}

// U of two marked archives: LHA runs twice, and the second run's lines
// follow the first one's on the screen instead of writing over them.
TEST(PackEndToEnd, UnpackingTwoArchivesShowsWhatEachDid) {
  Zav zav("NEST");
  ASSERT_TRUE(zav.Shows("ARC     .LZH"));
  for (const char* key : {"Down", "Space", "Space", "u"})
    zav.session.Press(key);
  ASSERT_TRUE(zav.Shows("[ ドライブ ]"));
  zav.session.Press("Enter");
  ASSERT_TRUE(zav.Shows("Tree=E:¥NEST¥"));  // the browser's own folder
  zav.session.Press("Enter");
  ASSERT_TRUE(zav.Shows(kAnyKey));
  ASSERT_TRUE(zav.session.Idle());
  int arc = zav.RowOf("ARC.LZH"), outer = zav.RowOf("OUTER.LZH");
  EXPECT_GT(arc, 0);
  EXPECT_GT(outer, arc);
  for (const char* name : {"A.TXT", "D.TXT", "INNER.LZH"})
    EXPECT_GT(zav.RowOf(name), arc) << name;
  EXPECT_GT(zav.RowOf("INNER.LZH"), outer);
  EXPECT_EQ(ReadFile(zav.File("files/NEST/D.TXT")), Text('D'));
  zav.session.Press("Space");
}

}  // namespace
