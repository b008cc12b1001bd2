#include "archive/member_ops.h"

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/delete_in_step.h"
#include "archive/directory_view.h"
#include "archive/member_names.h"
#include "archive/member_report.h"
#include "console/screen_control.h"
#include "dialogs/header.h"
#include "dialogs/key_guide.h"
#include "dialogs/menus.h"
#include "dialogs/prompts.h"
#include "dialogs/messages.h"
#include "dirbrowser/file_list.h"
#include "outside/choose_destination.h"
#include "outside/lha_command_lines.h"
#include "outside/response_file.h"
#include "outside/run_program.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr int kWorkFileFailed = 4;  // "作業ﾌｧｲﾙが作成できないの(;_;)"
constexpr int kCannotStart = 7;     // " 作業用メモリが足りないヨ｡ "
constexpr int kDeleteMessage = 15;   // " 削 除"
constexpr int kExtractMessage = 16;  // " 解 凍"
constexpr int kArchiveGuide = 3;
constexpr int kOutputRow = 2;

// Whether every member of the command is still where the list says in the
// archive on disk.
bool CommandMembersInPlace() {
  int handle = dos::Open(CurrentPath, dos::kReadOnly);
  if (handle < 0) return false;
  bool in_place = true;
  for (uint32_t index : CommandMembers())
    in_place = in_place && MemberStillInPlace(handle, ArchiveList[index]);
  dos::Close(handle);
  return in_place;
}

}  // namespace

void AnnounceOperation(int message) {
  if (MarkedCount != 0) {
    DrawArchivePage(ArchiveList.top);
    MessageObject = "ﾏｰｸ ﾌｧｲﾙ"_sj;
  } else {
    MessageObject = CurrentMemberName;
  }
  ShowMessage(message);
}

int WriteMemberResponseFile(const std::vector<std::string>& arguments) {
  std::string lines;
  for (const std::string& argument : arguments)
    AddResponseLine(&lines, argument);
  if (WriteResponseFile(lines)) return 0;
  ShowMessage(kWorkFileFailed);
  return 1;
}

int RunLhaOnMembers(int operation, const std::vector<std::string>& arguments,
                    const std::string& target, int* status) {
  BeginMemberOutput(kOutputRow);
  const bool response = MarkedCount != 0;
  if (response && WriteMemberResponseFile(arguments) != 0) {
    EndMemberOutput();
    return 1;
  }
  const std::string members =
      response ? ResponseFileArgument() : arguments.front();
  *status = RunLha(
      operation == kDeleteMembers
          ? LhaDeleteMembers(CurrentPath, members.c_str())
          : LhaExtractMembers(operation == kExtractWithDirectories,
                              CurrentPath, target.c_str(), members.c_str()));
  if (*status == -1) ShowMessage(kCannotStart);
  EndMemberOutput();
  if (response) DeleteResponseFile();
  return *status == -1 ? 1 : 0;
}

int ExtractMembers(int operation) {
  AnnounceOperation(kExtractMessage);
  std::vector<std::string> arguments;
  if (!NameCommandMembers(false, &arguments)) return 0;
  int chosen = ChooseDestination(kArchiveScheme);
  ShowKeyGuide(kArchiveGuide);
  if (chosen != 0) return 1;
  const std::string target = InputBuffer;
  int status = 0;
  RunLhaOnMembers(operation, arguments, target, &status);
  return 0;
}

int DeleteMembers() {
  AnnounceOperation(kDeleteMessage);
  std::vector<std::string> arguments;
  if (!NameCommandMembers(true, &arguments)) return 1;
  if (ChooseFromMenu(" 削 除 ＯＫ ? "_sj, YesNoMenu) != 0) return 1;
  DosWrite("\x07");
  if (ChooseFromMenu("本当にいいの ?"_sj, YesNoMenu) != 0) return 1;
  if (!CommandMembersInPlace()) {
    // Someone changed the archive since it was read: nothing is deleted by
    // a name that may mean another member now; the file is shown as it is.
    ShowMemberReport({"書庫が読み込んだ後で書き換えられています｡ "
                      "読み直しますネ｡"_sj});
    ReadArchiveAgain();
    return 0;
  }
  int status = 0;
  if (RunLhaOnMembers(kDeleteMembers, arguments, "", &status) != 0) return 1;
  if (status == 0) {
    BringListInStep();
    if (ListAgreesWithArchive()) return 0;
  }
  // LHA failed, or the archive is not what the list says: the file wins.
  ReadArchiveAgain();
  return 0;
}

}  // namespace zav
