// The directory browser's screen tests: the screen read back as text, file
// stamps of the fixtures, and the fixture that runs the browser on a fresh
// drive T: until it leaves or the key script is used up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/directory_browser.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"
#include "startup/main_loop.h"

namespace zav::testing {

inline std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
inline std::string Row(int row) { return Trimmed(pc98::RowText(row)); }
// The message row's text from column 5 (before the cursor entry's size).
inline std::string Message() { return Trimmed(pc98::RowText(3, 5, 45)); }
inline uint8_t AttributeAt(int column, int row) {
  return pc98::text_vram.attrs[row * pc98::kColumns + column];
}

// A text typed over the one a field offers (HOME/CLR empties it), then
// RETURN or another key that ends the edit.
inline void TypeOver(const char* utf8, Key end = kReturn) {
  Press({kHome});
  pc98::headless::PushText(utf8);
  Press({end});
}

// The rows as text, the free space of row 1 left out: the machine's disks
// change it between two looks.
inline std::vector<std::string> Screen() {
  std::vector<std::string> rows;
  for (int row = 0; row < 25; ++row)
    rows.push_back(row == 1 ? pc98::RowText(1, 0, 64) : pc98::RowText(row));
  return rows;
}

constexpr uint16_t Date(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
constexpr uint16_t Time(int hour, int minute, int second) {
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}
constexpr uint16_t kTime = Time(12, 34, 56);
constexpr uint16_t kDate = Date(1995, 5, 1);

struct BrowserTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    BrowserOutcome = 0;
    PathIsPattern = 0;
    std::strcpy(CurrentPattern, "*.*");
    CursorName[0] = '\0';
    Cursor = 0;
    MarkedCount = 0;
    MarkedBytes = 0;
    // A run before, in the same test, may have listed another directory,
    // and another drive made for the test may be the current one.
    dos::SetCurrentDrive('T' - 'A');
    dos::ChangeDirectory("T:\\");
  }
  void TearDown() override { ReleaseListBlock(); }

  // Runs the browser until it leaves (true) or waits for a key that the
  // script does not hold (false; the screen and the list stay as they are).
  bool Browse(const char* path = "*.*", int returning = 0) {
    try {
      RunDirectoryBrowser(path, returning);
      return true;
    } catch (const pc98::headless::ScriptExhausted&) {
      return false;
    }
  }
  bool BrowseWith(const std::vector<Key>& keys, const char* path = "*.*") {
    Press(keys);
    return Browse(path);
  }

  // A file with a fixed stamp, so that its line can be compared whole.
  void MakeFile(const std::string& name, const std::string& contents = "",
                uint16_t time = kTime, uint16_t date = kDate) {
    drive.MakeFile(name, contents);
    std::string dos_path = "T:\\" + sjis::FromUtf8(name);
    for (char& c : dos_path)
      if (c == '/') c = '\\';
    int handle = dos::Open(dos_path.c_str(), dos::kReadWrite);
    ASSERT_GE(handle, 0) << name;
    dos::SetFileTime(handle, time, date);
    dos::Close(handle);
  }
  void MakeFiles(int count) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "F%03d.TXT", i);
      MakeFile(name);
    }
  }

  dos::testing::TempDrive drive{'T'};
};

}  // namespace zav::testing
