#include "archive/archive_comments.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archive/archive_list.h"
#include "archive/filter_archive_list.h"
#include "console/kanji_text.h"
#include "console/screen_control.h"
#include "console/text_screen.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/messages.h"
#include "dirbrowser/comment_file.h"
#include "dirbrowser/comment_lines.h"
#include "dirbrowser/file_list.h"
#include "outside/comment_list.h"
#include "outside/lha_command_lines.h"
#include "outside/run_program.h"
#include "outside/work_files.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr size_t kPathColumns = 80;  // the path's field in a line
constexpr int kFailed = 5;           // " 処理は、失敗しました｡ "

// The members of each path, in list order, and how many of them a line
// has given a comment already.
class MembersByPath {
 public:
  MembersByPath() {
    for (uint32_t i = 0; i < ArchiveList.count; ++i)
      members_[ArchiveList[i].path].indexes.push_back(i);
  }
  // The next member of the path without a comment, nullptr when none.
  ArchiveEntry* Next(std::string_view path) {
    auto found = members_.find(path);
    if (found == members_.end()) return nullptr;
    Members& members = found->second;
    if (members.given == members.indexes.size()) return nullptr;
    return &ArchiveList[members.indexes[members.given++]];
  }

 private:
  struct Members {
    std::vector<uint32_t> indexes;
    size_t given = 0;
  };
  std::unordered_map<std::string_view, Members> members_;
};

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The member a line names and its comment, as ImportComments says.
void TakeLine(std::string_view line, MembersByPath* members) {
  ArchiveEntry* member = nullptr;
  std::string_view comment;
  if (line.size() >= kPathColumns) {
    member = members->Next(WithoutTrailingBlanks(line.substr(0, kPathColumns)));
    comment = line.substr(kPathColumns);
  }
  if (member == nullptr) {
    size_t blank = line.find(' ');
    member = members->Next(line.substr(0, blank));
    if (member == nullptr) return;
    comment = blank == std::string_view::npos ? std::string_view()
                                              : line.substr(blank);
    while (!comment.empty() && comment.front() == ' ') comment.remove_prefix(1);
  }
  std::string text(comment);
  CopyWithoutSplitting(member->comment, text.c_str(), kCommentMaxText);
}

void Report(int message) {
  ShowMessage(message);
  WaitAnyKeyPopup();
}

}  // namespace

bool HoldsCommentList() {
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    if (std::strcmp(ArchiveList[i].path, kCommentListName) == 0) return true;
  return false;
}

void ImportComments() {
  MoveTextCursor(25, 6, 0xE1);
  PutText("    コメントデータ　取り込中"_sj);
  const std::string& work = RunWorkDir();
  if (work.empty()) return;
  RunQuietly(LhaImportCommentsLine(CurrentPath, work.c_str()).c_str());
  NoteWorkFile(kCommentListName);
  std::string path = WorkFilePath(kCommentListName);
  int handle = dos::Open(path.c_str(), dos::kReadOnly);
  if (handle < 0) return;
  MembersByPath members;
  CommentLineReader reader(handle);
  const char* line;
  size_t length;
  while (reader.Next(&line, &length))
    if (length > 0 && line[0] != ' ') TakeLine({line, length}, &members);
  dos::Close(handle);
  DeleteWorkFile(kCommentListName);
}

void ExportComments() {
  if (ArchiveList.count == 0) return;
  SetCursor(3, ScreenLastRow);
  DosWrite("☆コメントデータ　書き出し中  "_sj);
  std::string list;
  for (uint32_t i = 0; i < ArchiveList.count; ++i) {
    const char* comment = ArchiveList[i].comment;
    if (comment[0] != '\0') AddCommentListLine(&list, ListedPath(i), comment);
  }
  const std::string& work = RunWorkDir();
  if (work.empty() || !WriteCommentList(list)) {
    ReportCommentsNotWritten();
    return;
  }
  int status = 1;
  RunQuietly(LhaExportCommentsLine(CurrentPath, work.c_str()).c_str(), &status);
  DeleteCommentList();
  if (status != 0) Report(kFailed);
}

}  // namespace zav
