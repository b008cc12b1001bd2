#include "archive/member_copy.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/member_names.h"
#include "archive/member_ops.h"
#include "archive/member_report.h"
#include "console/kanji_text.h"
#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr int kCreateMessage = 17;  // " 生 成"
constexpr int kNameUnusable = 20;   // "書庫が既に存在するか、書庫名が不適当です｡"
constexpr int kArchiveNameLength = 60;
constexpr int kOutputRow = 3;
constexpr uint8_t kEndOfArchive = 0x00;

// Copies the command's members, each checked in place first, from the open
// archive into the new file. False, with the reason on the console when it
// is not the copy's own failure, when any member could not be copied.
bool CopyMembers(int archive, int created) {
  std::vector<uint8_t> buffer(kCopyBufferSize);
  for (uint32_t index : CommandMembers()) {
    const ArchiveEntry& entry = ArchiveList[index];
    DosWrite("\r\n     Move File : ");
    DosWrite(entry.path);
    if (!MemberStillInPlace(archive, entry)) {
      DosWrite("\r\n書庫が読み込んだ後で書き換えられています｡"_sj);
      return false;
    }
    if (dos::Seek(archive, entry.headerOffset, dos::kFromStart) !=
            int64_t{entry.headerOffset} ||
        CopyMemberBytes(static_cast<uint32_t>(MemberSpace(entry)), archive,
                        created, buffer.data(), buffer.size()) != 0)
      return false;
  }
  return dos::Write(created, &kEndOfArchive, 1) == 1;
}

}  // namespace

int CopyMemberBytes(uint32_t count, int from, int to, uint8_t* buffer,
                    size_t size) {
  while (count > 0) {
    size_t chunk = std::min<size_t>(count, size);
    if (dos::Read(from, buffer, chunk) != static_cast<long>(chunk) ||
        dos::Write(to, buffer, chunk) != static_cast<long>(chunk))
      return 1;
    count -= static_cast<uint32_t>(chunk);
  }
  return 0;
}

int CreateArchiveFromMarked() {
  AnnounceOperation(kCreateMessage);
  InputBuffer[0] = '\0';
  if (PromptInputRequired("[ 書 庫 名 ]"_sj, kArchiveNameLength) != 0) return 1;
  if (FindFirstChar(InputBuffer, '.') == 0) std::strcat(InputBuffer, ".LZH");
  const std::string name = InputBuffer;
  int created = dos::GetAttributes(name.c_str()) >= 0
                    ? -1
                    : dos::BeginReplace(name.c_str());
  if (created < 0) {
    ShowMessage(kNameUnusable);
    WaitAnyKeyPopup();
    return 0;
  }
  int archive = dos::Open(CurrentPath, dos::kReadOnly);
  BeginMemberOutput(kOutputRow);
  DosWrite("Archive File: ");
  DosWrite(name.c_str());
  DosWrite("\n");
  bool copied = archive >= 0 && CopyMembers(archive, created);
  if (copied)
    copied = dos::CommitNew(created) == 0;  // no file took the name meanwhile
  else
    dos::AbortReplace(created);
  if (!copied) DosWrite("\n新書庫 生成に失敗しました｡"_sj);
  if (archive >= 0) dos::Close(archive);
  EndMemberOutput();
  return 0;
}

}  // namespace zav
