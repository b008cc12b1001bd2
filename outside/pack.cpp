#include "outside/pack.h"

#include <cstring>
#include <string>

#include "console/kanji_text.h"
#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/menus.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/file_operation.h"
#include "dirbrowser/real_name.h"
#include "outside/comment_list.h"
#include "outside/lha_command_lines.h"
#include "outside/response_file.h"
#include "outside/run_program.h"
#include "platform/sjis.h"
#include "startup/environment.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

constexpr int kWorkFileFailed = 4;  // "作業ﾌｧｲﾙが作成できないの(;_;)"
constexpr int kCannotStart = 7;     // " 作業用メモリが足りないヨ｡ "
constexpr int kPackMessage = 13;    // " 凍 結"
constexpr int kArchiveNameLength = 60;
constexpr int kRootLength = 3;   // "A:\"
constexpr int kOutputRow = 2;    // LHA writes from here, below the header

const char* const kMethodLetters[] = {"a", "m", "u", "f"};

// The response file for the marked entries of the list and, with method A,
// the comment list of those that have a comment, named as the response
// file's last line. False when either could not be written whole.
bool WritePackWorkFiles(int method) {
  std::string names, comments;
  for (int i = 0; i < FileList.count; ++i) {
    const FileEntry& entry = FileList[i];
    if (!IsMarked(entry)) continue;
    AddResponseLine(&names, entry.name);
    if (method == kPackAdd && entry.comment[0] != '\0')
      AddCommentListLine(&comments, StoredMemberName(entry), entry.comment);
  }
  if (!comments.empty()) {
    EndCommentList(&comments);
    if (!WriteCommentList(comments)) return false;
    AddResponseLine(&names, CommentListPath());
  }
  return WriteResponseFile(names);
}

void DeletePackWorkFiles() {
  DeleteResponseFile();
  DeleteCommentList();
}

// The default archive name: the offered name with everything after its
// first "." replaced by "LZH" (a name without a dot as it is); none with
// LZH_NAME on or for a name beginning with ".".
std::string DefaultArchiveName(const char* offered) {
  if (offered[0] == '.' || Settings.LZH_NAME) return "";
  int dot = FindFirstChar(offered, '.');
  if (dot == 0) return offered;
  return std::string(offered, dot) + "LZH";
}

// What LHA gets for a whole directory: the directory D from InputBuffer,
// cut after its last backslash, or with DIR_PACK (and D not a root) its
// parent P and its name N. A name that starts with "-" or "@" goes as
// ".\N": alone, LHA would read it as switches (no name left: the whole
// parent packed, and with M deleted) or as a response file's name.
struct DirectoryToPack {
  std::string directory;  // D, ending in a backslash
  std::string parent;     // P, ending in a backslash; "" without DIR_PACK
  std::string name;       // N
};

DirectoryToPack DirectoryFromInput() {
  DirectoryToPack pack;
  pack.directory.assign(InputBuffer, FindLastChar(InputBuffer, '\\'));
  if (Settings.DIR_PACK &&
      pack.directory.size() > static_cast<size_t>(kRootLength)) {
    std::string without = pack.directory.substr(0, pack.directory.size() - 1);
    int before = FindLastChar(without.c_str(), '\\');
    pack.parent = without.substr(0, before);
    pack.name = without.substr(before);
    if (pack.name[0] == '-' || pack.name[0] == '@')
      pack.name.insert(0, ".\\");
  }
  return pack;
}

// A name typed without a drive or a directory is made inside the packed
// directory.
std::string ArchiveInDirectory(const std::string& typed,
                               const std::string& directory) {
  if (FindFirstChar(typed.c_str(), ':') != 0 ||
      FindFirstChar(typed.c_str(), '\\') != 0)
    return typed;
  return directory + typed;
}

// The archiver under the Short header, its output scrolling below the
// header rows until the any-key pop-up is answered.
void RunLhaWithOutput(const LhaArgs& args) {
  DrawTitleHeader(Short, kDirectoryScheme);
  LimitScrollRegion(0);
  SetCursor(0, kOutputRow);
  if (RunLha(args) == -1) ShowMessage(kCannotStart);
  WaitAnyKeyPopup();
  LimitScrollRegion(1);
}

}  // namespace

int PackIntoArchive(int method, PackSource source, const char* offered) {
  DirectoryToPack directory;
  if (source == WholeDirectory) directory = DirectoryFromInput();
  std::strcpy(InputBuffer, DefaultArchiveName(offered).c_str());
  int answer = PromptInput("[ 書 庫 名 ]"_sj, kArchiveNameLength);
  if (answer != 0) {
    DeletePackWorkFiles();
    return answer;
  }
  const char* letter = kMethodLetters[method];
  std::string archive = InputBuffer;
  if (source == MarkedFiles) {
    std::string response = ResponseFileArgument();
    RunLhaWithOutput(LhaPackMarked(letter, LhaSwitchesMarked, archive.c_str(),
                                   response.c_str()));
  } else {
    archive = ArchiveInDirectory(archive, directory.directory);
    bool split = !directory.parent.empty();
    RunLhaWithOutput(LhaPackDirectory(
        letter, LhaSwitchesAll, archive.c_str(),
        split ? directory.parent.c_str() : directory.directory.c_str(),
        split ? directory.name.c_str() : nullptr));
  }
  DeletePackWorkFiles();
  return 0;
}

void PackMarkedFiles() {
  if (!CheckMarkedSet(Cursor, kPackMessage)) return;
  int method = ChooseFromMenu("[ 凍結の方法 ]"_sj, PackMethodMenu);
  if (method == kMenuCancelled) {
    FullRedraw();
    return;
  }
  int marked = MarkCommandEntry(Cursor);
  bool written = WritePackWorkFiles(method);
  UnmarkCommandEntry(marked);
  if (!written) {
    DeletePackWorkFiles();
    ShowMessage(kWorkFileFailed);
    WaitAnyKeyPopup();
    FullRedraw();
    return;
  }
  const std::string cursor_name = FileList[Cursor].name;
  if (PackIntoArchive(method, MarkedFiles, cursor_name.c_str()) != 0) {
    FullRedraw();
    return;
  }
  std::strcpy(CursorName, cursor_name.c_str());
  ReReadList();
}

int PackWholeDirectory() {
  MessageObject = "表示ﾃﾞｨﾚｸﾄﾘ以下の全ての ﾌｧｲﾙ"_sj;
  ShowMessage(kPackMessage);
  int method = ChooseFromMenu("[ 凍結の方法 ]"_sj, PackMethodMenu);
  if (method == kMenuCancelled) return method;
  return PackIntoArchive(method, WholeDirectory, "");
}

}  // namespace zav
