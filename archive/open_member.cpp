#include "archive/open_member.h"

#include <cstdio>
#include <string>

#include "archive/archive_list.h"
#include "archive/member_names.h"
#include "archive/member_report.h"
#include "console/kanji_text.h"
#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dirbrowser/file_list.h"
#include "outside/host_viewers.h"
#include "outside/lha_command_lines.h"
#include "outside/run_program.h"
#include "outside/work_files.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"
#include "startup/lookup_association.h"

namespace zav {
namespace {

constexpr int kWorkFileFailed = 4;  // "作業ﾌｧｲﾙが作成できないの(;_;)"
constexpr int kNumberedNames = 256;
constexpr int kOutputRow = 2;

// What tells an edited work file from the extracted one.
struct FileStamp {
  uint16_t time = 0, date = 0;
  int64_t size = -1;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  int handle = dos::Open(path.c_str(), dos::kReadOnly);
  if (handle < 0) return stamp;
  dos::GetFileTime(handle, &stamp.time, &stamp.date);
  stamp.size = dos::Seek(handle, 0, dos::kFromEnd);
  dos::Close(handle);
  return stamp;
}

bool Exists(const std::string& path) {
  return dos::GetAttributes(path.c_str()) >= 0;
}

void CannotExtract() {
  ShowMessage(kWorkFileFailed);
  WaitAnyKeyPopup();
}

// The work file's path for the cursor member; "" after message 4 when it
// has no plain name or there is no work folder.
std::string WorkFileOfCursor() {
  std::string name;
  std::string path;
  if (WorkFileNameOf(ArchiveList[ArchiveList.cursor], &name))
    path = WorkFilePath(name);
  if (path.empty()) CannotExtract();
  return path;
}

// The name with the part after its last "." replaced by the number's three
// digits ("." and the digits after a name without a dot).
std::string NumberedName(const std::string& path, int number) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", number);
  int dot = FindLastChar(path.c_str(), '.');
  int backslash = FindLastChar(path.c_str(), '\\');
  std::string base = dot > backslash ? path.substr(0, dot) : path + ".";
  return base + digits;
}

// Moves an older file of the work file's name out of the way: its
// numbered name in *moved ("" when there was none). False when every
// numbered name is taken or it cannot be moved.
bool MoveOlderFileAway(const std::string& path, std::string* moved) {
  moved->clear();
  if (!Exists(path)) return true;
  for (int number = 0; number < kNumberedNames; ++number) {
    std::string numbered = NumberedName(path, number);
    if (Exists(numbered)) continue;
    if (dos::Rename(path.c_str(), numbered.c_str()) != 0) return false;
    *moved = numbered;
    return true;
  }
  return false;
}

// Whether the shell itself writes and deletes a work file of that name
// (the response file, the comment list).
bool IsShellWorkFile(const std::string& name) {
  std::string upper = name;
  UpperCaseAscii(upper.data());
  return upper == kResponseFileName || upper == kCommentListName;
}

bool OpenWithViewer(const ViewerCommand& command) {
  std::string path = WorkFileOfCursor();
  if (path.empty()) return true;
  if (!PutCommandLine(command.text.c_str(), path.c_str())) return true;
  OpenMember(command.pause);
  return true;
}

}  // namespace

bool ViewMember() { return OpenWithViewer(HostPager()); }

bool EditMember() { return OpenWithViewer(HostEditor()); }

bool OpenMemberByExtension() {
  std::string path = WorkFileOfCursor();
  if (path.empty()) return true;
  int wait = LookupAssociation(path.c_str());
  if (wait == kLookupCancelled) return false;
  OpenMember(wait);
  return true;
}

int OpenMember(int pause) {
  const ArchiveEntry& entry = ArchiveList[ArchiveList.cursor];
  std::string name, member;
  if (!WorkFileNameOf(entry, &name) || !MemberArgument(entry, &member) ||
      SharesPathWithAnother(ArchiveList.cursor, member) ||
      RunWorkDir().empty()) {
    CannotExtract();
    return 0;
  }
  const std::string path = WorkFilePath(name);
  std::string moved;
  if (!MoveOlderFileAway(path, &moved)) {
    CannotExtract();
    return 0;
  }
  DrawTitleHeader(Short, kArchiveScheme);
  SetCursor(0, kOutputRow);
  int status = RunLha(LhaExtractMembers(false, CurrentPath,
                                        RunWorkDir().c_str(), member.c_str()));
  if (status != 0 || !Exists(path)) {
    CannotExtract();
  } else {
    FileStamp extracted = StampOf(path);
    RunCommandLine(kArchiveScheme, pause);
    if (!(StampOf(path) == extracted)) {
      // Edited: it stays for the user to pack again, out of the way of the
      // shell's next work file of that name.
      std::string kept;
      if (!IsShellWorkFile(name) || !MoveOlderFileAway(path, &kept) ||
          kept.empty())
        kept = path;
      std::vector<std::string> report = {
          "編集したﾌｧｲﾙは作業用ﾃﾞｨﾚｸﾄﾘに残してあります｡"_sj, "  " + kept};
      if (!moved.empty())
        report.push_back("前からあったﾌｧｲﾙは "_sj + moved + " です｡"_sj);
      ShowMemberReport(report);
      return 0;
    }
    DeleteWorkFile(name);
  }
  if (!moved.empty()) dos::Rename(moved.c_str(), path.c_str());
  return 0;
}

}  // namespace zav
