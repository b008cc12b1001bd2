// The archive reader on arbitrary bytes, as the browser opens an archive:
// the bytes are ARC.LZH in a memory-backed folder (under /dev/shm when
// there is one) mapped as drive T:, read into the archive list, sorted by
// name and drawn as a page on the headless screen. Besides the sanitizers'
// findings, the run stops on any record that breaks the list's invariants,
// on a control byte that reaches the screen, and on any change to the file.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/directory_view.h"
#include "archive/sort_archive_list.h"
#include "console/screen_test_support.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/text_vram.h"
#include "startup/main_loop.h"

namespace {

dos::testing::TempDrive* drive = nullptr;
std::string archive_path;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void WriteArchive(const uint8_t* data, size_t size) {
  int fd = open(archive_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Check(fd >= 0);
  Check(size == 0 || write(fd, data, size) == static_cast<ssize_t>(size));
  close(fd);
}

bool ArchiveUnchanged(const uint8_t* data, size_t size) {
  std::string now = drive->ReadFile("ARC.LZH");
  return now.size() == size && (size == 0 || std::memcmp(now.data(), data, size) == 0);
}

void CheckRecord(const zav::ArchiveEntry& entry, size_t file_size) {
  const char* end = static_cast<const char*>(
      std::memchr(entry.path, '\0', zav::kMemberPathSize));
  Check(end != nullptr);
  size_t length = static_cast<size_t>(end - entry.path);
  Check(length > entry.dirLength);  // a file name
  int separators = 0;
  for (size_t i = 0; i < length; ++i) {
    Check(static_cast<uint8_t>(entry.path[i]) >= 0x20);
    if (entry.path[i] == '/') {
      ++separators;
      Check(i < entry.dirLength);
    }
  }
  Check(separators <= zav::kMostSeparators);
  Check(entry.dirLength == 0 || entry.path[entry.dirLength - 1] == '/');
  Check(entry.place == (entry.dirLength == 0 ? 1 : 2));
  Check(std::memchr(entry.infoText, '\0', zav::kInfoTextSize) != nullptr);
  Check(uint64_t{entry.headerOffset} + zav::MemberSpace(entry) <= file_size);
}

// Nothing below 20h reaches the page but the program's own line glyph.
void CheckScreen() {
  for (int cell = 0; cell < pc98::kCells; ++cell) {
    uint16_t c = pc98::text_vram.chars[cell];
    Check(c >= 0x20 || c == 0 || c == 0x0F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
  setenv("TZ", "JST-9", 1);
  drive = new dos::testing::TempDrive('T');
  std::atexit([] { delete drive; });
  archive_path = drive->HostPath("ARC.LZH");
  zav::StartTestScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteArchive(data, size);
  // A layout the shell does not support waits for a key.
  if (pc98::headless::ScriptLeft() == 0)
    pc98::headless::PushKey(pc98::KeyWord(pc98::kScanSpace, ' '));
  zav::BrowserOutcome = 0;
  std::strcpy(zav::CursorName, "ARC.LZH");
  std::strcpy(zav::CurrentPath, "T:\\ARC.LZH");
  zav::DirPartLength = 3;
  if (zav::ReadArchive() == 0) {
    const zav::ArchiveListBlock& list = zav::ArchiveList;
    Check(list.count > 0 && list.capacity == list.count);
    for (uint32_t i = 0; i < list.count; ++i) CheckRecord(list.entries[i], size);
    Check(list.entries[list.count].path[0] == '\0');
    zav::ArchiveList.shown = list.count;
    zav::SortArchiveList(zav::kSortMembersByName, list.count);
    zav::DrawArchivePage(0);
    CheckScreen();
    zav::ReleaseArchiveBlock();
  } else {
    Check(zav::ArchiveList.entries == nullptr);
  }
  Check(ArchiveUnchanged(data, size));
  return 0;
}
