#include "dirbrowser/comment_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dirbrowser/browser_test_support.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"

namespace zav {
namespace {

using namespace zav::testing;
using Comments = std::map<std::string, std::string>;

struct CommentFileTest : BrowserTest {
  // The listing of T:\ (the current directory) with its comments.
  void List(const char* spec = "T:\\*.*") {
    AllocateListBlock();
    ReadDirectory(spec, FileList.entries, FileList.capacity);
    FinishListRead();
  }
  Comments ListedComments() {
    Comments comments;
    for (int i = 0; i < FileList.count; ++i)
      if (FileList[i].comment[0] != '\0')
        comments[FileList[i].name] = FileList[i].comment;
    return comments;
  }
  void SetComment(const char* name, const std::string& comment) {
    for (int i = 0; i < FileList.count; ++i)
      if (std::strcmp(FileList[i].name, name) == 0)
        std::strcpy(FileList[i].comment, comment.c_str());
  }
  std::string CommentFile() { return drive.ReadFile("_FILES.ZAV"); }
};

// A line as the program writes it, from its columns.
std::string Line(const std::string& base, const std::string& extension,
                 const std::string& size, const std::string& comment) {
  std::string line(42, ' ');
  line.replace(0, base.size(), base);
  line.replace(9, extension.size(), extension);
  line.replace(22 - size.size(), size.size(), size);
  line.replace(23, 8, "95-05-01");
  line.replace(34, 5, "12:34");
  return line + comment + "\r\n";
}

TEST_F(CommentFileTest, WrittenInItsColumnsAndReadBack) {
  MakeFile("README.DOC", std::string(1234, 'r'));
  MakeFile("NOEXT");
  MakeFile("日記.txt");
  MakeFile("PLAIN.TXT");
  drive.MakeFolder("SUB");
  drive.MakeFolder("DIR.EXT");
  List();
  SetComment("README.DOC", "read me first");
  SetComment("NOEXT", "no extension");
  SetComment("日記.TXT"_sj, "日記です"_sj);
  SetComment("SUB\\", "a directory");
  SetComment("DIR.EXT\\", std::string(32, 'x'));
  CommentsDirty = 1;
  WriteComments();
  EXPECT_EQ(CommentsDirty, 0);

  // Directories first (SEL_DIR), in the order MS-DOS gave them; the
  // folders' stamps are the clock's.
  std::string file = CommentFile();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos;
       at = end + 2)
    lines.push_back(file.substr(at, end + 2 - at));
  ASSERT_EQ(lines.size(), 5u) << file;
  EXPECT_EQ(lines[0].substr(0, 22), "DIR      EXT\\        0");
  EXPECT_EQ(lines[0].substr(42), std::string(32, 'x') + "\r\n");
  EXPECT_EQ(lines[1].substr(0, 22), "SUB\\                 0");
  EXPECT_EQ(lines[2], Line("NOEXT", "", "0", "no extension"));
  EXPECT_EQ(lines[3], Line("README", "DOC", "1234", "read me first"));
  EXPECT_EQ(lines[4], Line("日記"_sj, "TXT", "0", "日記です"_sj));

  List();
  EXPECT_EQ(ListedComments(), (Comments{{"README.DOC", "read me first"},
                                        {"NOEXT", "no extension"},
                                        {"日記.TXT"_sj, "日記です"_sj},
                                        {"SUB\\", "a directory"},
                                        {"DIR.EXT\\", std::string(32, 'x')}}));
}

// A file of 4 GiB and more (a sparse one) has its real size in the size
// columns, in kilobytes as the list shows it, not MS-DOS's saturated one.
TEST_F(CommentFileTest, TheSizeOfAFileOf4GiBAndMore) {
  MakeFile("BIG.DAT");
  ASSERT_EQ(truncate(drive.HostPath("BIG.DAT").c_str(), 5000000000), 0);
  List();
  SetComment("BIG.DAT", "big");
  WriteComments();
  EXPECT_EQ(CommentFile().substr(0, 22), "BIG      DAT  4882812K");
}

TEST_F(CommentFileTest, LinesThatNameNoListedEntryOrAreMalformed) {
  MakeFile("A.TXT");
  MakeFile("B.TXT");
  MakeFile("C.TXT");
  const std::string k40(40, ' ');
  auto line = [](const std::string& name, const std::string& comment) {
    std::string text = name;
    text.resize(42, ' ');
    return text + comment;
  };
  const struct {
    const char* what;
    std::string file;
    Comments comments;
  } cases[] = {
      {"CR LF",
       line("A        TXT", "one") + "\r\n" + line("B        TXT", "two") +
           "\r\n",
       {{"A.TXT", "one"}, {"B.TXT", "two"}}},
      {"LF, CR alone, ^Z, and no end at all",
       line("A        TXT", "one") + "\n" + line("B        TXT", "two") + "\r" +
           line("C        TXT", "three") + "\x1a",
       {{"A.TXT", "one"}, {"B.TXT", "two"}, {"C.TXT", "three"}}},
      {"a last line without its end",
       line("A        TXT", "one"),
       {{"A.TXT", "one"}}},
      {"the later line wins",
       line("A        TXT", "old") + "\r\n" + line("A        TXT", "new") +
           "\r\n",
       {{"A.TXT", "new"}}},
      {"shorter than 40 bytes, a leading blank, no blank in 9 columns",
       "A        TXT   short\r\n" + (" " + line("B        TXT", "blank")) +
           "\r\n" + line("ABCDEFGHIJ", "long name") + "\r\n",
       {}},
      {"40 bytes and no comment",
       line("A        TXT", "one") + "\r\n" + std::string("A        TXT") +
           k40.substr(12) + "\r\n",
       {}},
      {"names not listed, wildcards",
       line("GONE     TXT", "x") + "\r\n" + line("*        *", "y") + "\r\n",
       {}},
      {"more than 32 bytes",
       line("A        TXT", std::string(40, 'c')),
       {{"A.TXT", std::string(32, 'c')}}},
      {"a double-byte character across byte 32",
       line("A        TXT", std::string(31, 'c') + "日"_sj),
       {{"A.TXT", std::string(31, 'c')}}},
      {"a line of 10,000 bytes",
       line("A        TXT", std::string(10000, 'c')) + "\r\n" +
           line("B        TXT", "after"),
       {{"A.TXT", std::string(32, 'c')}, {"B.TXT", "after"}}},
      {"garbage",
       std::string("\x00\xff\x81 \x1a\r\n\x05", 9) + std::string(3000, '\x81'),
       {}},
  };
  for (const auto& c : cases) {
    drive.MakeFile("_FILES.ZAV", c.file);
    List();
    EXPECT_EQ(ListedComments(), c.comments) << c.what;
    EXPECT_EQ(CommentsDirty, 0);
  }
}

TEST_F(CommentFileTest, ARewriteKeepsTheLinesOfEntriesNotListed) {
  MakeFile("A.TXT");
  MakeFile("B.DOC");
  MakeFile(".HIDDEN");
  MakeFile("KEEP.DOC");
  const std::string old_file =
      Line("A", "TXT", "0", "a") + Line("B", "DOC", "0", "b") +
      Line("GONE", "DOC", "0", "gone") + Line(".HIDDEN", "", "0", "hidden") +
      "a note without a name\r\n" + Line("KEEP", "DOC", "0", "keep");
  drive.MakeFile("_FILES.ZAV", old_file);
  // Listed narrowed to *.TXT: only A.TXT's line is the list's.
  List("T:\\*.TXT");
  SetComment("A.TXT", "edited");
  WriteComments();
  EXPECT_EQ(CommentFile(), Line("A", "TXT", "0", "edited") +
                               Line("B", "DOC", "0", "b") +
                               Line(".HIDDEN", "", "0", "hidden") +
                               Line("KEEP", "DOC", "0", "keep"));

  // A listed file deleted since the listing leaves no line.
  List();
  EXPECT_EQ(
      ListedComments(),
      (Comments{{"A.TXT", "edited"}, {"B.DOC", "b"}, {"KEEP.DOC", "keep"}}));
  ASSERT_EQ(dos::Delete("T:\\B.DOC"), 0);
  WriteComments();
  EXPECT_EQ(CommentFile(), Line("A", "TXT", "0", "edited") +
                               Line("KEEP", "DOC", "0", "keep") +
                               Line(".HIDDEN", "", "0", "hidden"));

  // Every comment erased while all is listed, but the hidden file's.
  List();
  for (int i = 0; i < FileList.count; ++i) FileList[i].comment[0] = '\0';
  WriteComments();
  EXPECT_EQ(CommentFile(), Line(".HIDDEN", "", "0", "hidden"));
  drive.MakeFile("_FILES.ZAV", "");
  ASSERT_EQ(dos::Delete("T:\\.HIDDEN"), 0);
  List();
  WriteComments();
  EXPECT_TRUE(drive.Exists("_FILES.ZAV"));
  EXPECT_EQ(CommentFile(), "");
}

TEST_F(CommentFileTest, ACommentFileThatCannotBeWrittenIsReported) {
  MakeFile("A.TXT");
  drive.MakeFile("_FILES.ZAV", Line("A", "TXT", "0", "old"));
  ASSERT_EQ(dos::SetAttributes("T:\\_FILES.ZAV", dos::kAttrReadOnly), 0);
  List();
  SetComment("A.TXT", "new");
  CommentsDirty = 1;
  Press({kSpace});  // for the pop-up
  WriteComments();
  EXPECT_EQ(Message(), "作業ﾌｧｲﾙが作成できないの(;_;)");
  EXPECT_EQ(pc98::headless::Bells(), 1);
  EXPECT_EQ(CommentsDirty, 0);
  EXPECT_EQ(CommentFile(), Line("A", "TXT", "0", "old"));
}

// A folder may come with "_FILES.ZAV" as a link to a file elsewhere (an
// unpacked tar file, a clone): comments are never written through it.
TEST_F(CommentFileTest, ACommentFileThatIsALinkIsNeverWrittenThrough) {
  MakeFile("A.TXT");
  drive.MakeFolder("ELSE");
  drive.MakeFile("ELSE/PRECIOUS.TXT", "precious\n");
  drive.MakeLink("_FILES.ZAV", "ELSE/PRECIOUS.TXT");
  drive.MakeFolder("DEST");
  drive.MakeLink("DEST/_FILES.ZAV", "../ELSE/PRECIOUS.TXT");
  List();
  SetComment("A.TXT", "new");
  CommentsDirty = 1;
  Press({kSpace});  // for the pop-up
  WriteComments();
  EXPECT_EQ(Message(), "作業ﾌｧｲﾙが作成できないの(;_;)");
  // Copying A.TXT with its comment into DEST.
  OpenDestinationComments("T:\\DEST\\");
  for (int i = 0; i < FileList.count; ++i)
    if (std::strcmp(FileList[i].name, "A.TXT") == 0) AppendDestinationComment(i);
  EXPECT_FALSE(CloseDestinationComments());
  EXPECT_EQ(drive.ReadFile("ELSE/PRECIOUS.TXT"), "precious\n");
}

TEST_F(CommentFileTest, LinesAppendedToADestination) {
  MakeFile("A.TXT");
  MakeFile("B.TXT");
  MakeFile("C.TXT");
  drive.MakeFolder("ZEND");
  drive.MakeFolder("NOEND");
  drive.MakeFolder("NEW");
  drive.MakeFolder("EMPTY");
  drive.MakeFolder("RO");
  drive.MakeFile("ZEND/_FILES.ZAV", Line("X", "TXT", "0", "x") + "\x1a");
  drive.MakeFile("NOEND/_FILES.ZAV", "X        TXT");
  drive.MakeFile("RO/_FILES.ZAV", "");
  ASSERT_EQ(dos::SetAttributes("T:\\RO\\_FILES.ZAV", dos::kAttrReadOnly), 0);
  List();
  SetComment("A.TXT", "a");
  SetComment("C.TXT", "c");
  auto append_all = [&](const char* destination) {
    OpenDestinationComments(destination);
    for (int i = 0; i < FileList.count; ++i)
      if (!IsDirectory(FileList[i])) AppendDestinationComment(i);
    return CloseDestinationComments();
  };
  const std::string appended =
      Line("A", "TXT", "0", "a") + Line("C", "TXT", "0", "c");
  EXPECT_TRUE(append_all("T:\\ZEND\\"));
  EXPECT_EQ(drive.ReadFile("ZEND/_FILES.ZAV"),
            Line("X", "TXT", "0", "x") + appended);
  EXPECT_TRUE(append_all("T:\\NOEND\\"));
  EXPECT_EQ(drive.ReadFile("NOEND/_FILES.ZAV"), "X        TXT\r\n" + appended);
  EXPECT_TRUE(append_all("T:\\NEW\\"));
  EXPECT_EQ(drive.ReadFile("NEW/_FILES.ZAV"), appended);
  EXPECT_FALSE(append_all("T:\\RO\\"));
  EXPECT_EQ(drive.ReadFile("RO/_FILES.ZAV"), "");
  EXPECT_FALSE(append_all("T:\\GONE\\"));

  // Nothing to carry: a file made for it goes again, an old one stays.
  SetComment("A.TXT", "");
  SetComment("C.TXT", "");
  EXPECT_TRUE(append_all("T:\\EMPTY\\"));
  EXPECT_FALSE(drive.Exists("EMPTY/_FILES.ZAV"));
  EXPECT_TRUE(append_all("T:\\RO\\"));
  EXPECT_TRUE(append_all("T:\\GONE\\"));
}

}  // namespace
}  // namespace zav
