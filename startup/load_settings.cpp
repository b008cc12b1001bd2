#include "startup/load_settings.h"

#include <cstdint>
#include <cstring>

#include "console/screen_control.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"
#include "startup/assoc_table.h"
#include "startup/environment.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

constexpr int kWindowSpan = 50;  // positions searched for the marker end
constexpr char kMarkerEnd[] = "WORK>";
constexpr size_t kMarkerEndLength = 5;
// From the match to the version text: "WORK>", NUL, CR, LF, LF.
constexpr size_t kVersionAfterMatch = 9;
// What is copied: the version text and settings offsets 0 to 188.
constexpr size_t kCopied = kSettingsAreaLength;
constexpr size_t kWindowBytes = kWindowSpan - 1 + kVersionAfterMatch + kCopied;

struct Tail {
  uint8_t window[kWindowBytes];
  long window_length = 0;
  std::vector<uint8_t> assoc;
};

bool ReadTail(int handle, Tail* tail) {
  uint8_t length_word[2];
  if (dos::Seek(handle, -2, dos::kFromEnd) < 0 ||
      dos::Read(handle, length_word, 2) != 2)
    return false;
  int64_t assoc_length = length_word[0] | length_word[1] << 8;
  if (dos::Seek(handle, -(30 + assoc_length + kSettingsAreaLength),
                dos::kFromEnd) < 0)
    return false;
  tail->window_length = dos::Read(handle, tail->window, kWindowBytes);
  if (tail->window_length < 0) return false;
  if (dos::Seek(handle, -assoc_length, dos::kFromEnd) < 0) return false;
  // The block is L / 16 + 1 paragraphs; the read stops at the file's end.
  tail->assoc.assign((assoc_length / 16 + 1) * 16, 0);
  long got = dos::Read(handle, tail->assoc.data(), tail->assoc.size());
  if (got < 0) return false;
  tail->assoc.resize(got);
  return true;
}

// The window position of the version text, or -1.
int FindVersionText(const Tail& tail) {
  for (int k = 0; k < kWindowSpan; ++k) {
    if (k + kVersionAfterMatch + kCopied > size_t(tail.window_length))
      return -1;
    if (std::memcmp(tail.window + k, kMarkerEnd, kMarkerEndLength) == 0)
      return k + static_cast<int>(kVersionAfterMatch);
  }
  return -1;
}

int Refused(const char* why) {
  DosWrite(why);
  ConsoleShutdown();
  return kDamagedProgramFile;
}

int Damaged() { return Refused("《 ＺＡＶが壊れています 》"_sj); }

}  // namespace

int LoadSettings(const char* program_path) {
  static Tail tail;
  // The program lies in a folder no drive maps (ZAV_DRIVES): its file is
  // sound, only out of reach.
  if (program_path[0] == '\0')
    return Refused("《 ＺＡＶのあるﾌｫﾙﾀﾞが、どのﾄﾞﾗｲﾌﾞにもありません 》"_sj);
  int handle = dos::Open(program_path, dos::kReadOnly);
  if (handle < 0) return Damaged();
  bool read = ReadTail(handle, &tail);
  dos::Close(handle);
  int version = read ? FindVersionText(tail) : -1;
  if (version < 0) return Damaged();
  std::memcpy(reinterpret_cast<uint8_t*>(&Settings) + kVersionOffset,
              tail.window + version, kCopied);
  AssocTable = std::move(tail.assoc);
  DeriveEnvironment();
  return 0;
}

}  // namespace zav
