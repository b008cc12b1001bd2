#include "startup/main_loop.h"

#include <cstring>

#include "archive/archive_browser.h"
#include "archive/archive_reader.h"
#include "console/frame.h"
#include "console/screen_control.h"
#include "console/text_screen.h"
#include "dialogs/key_guide.h"
#include "dialogs/menus.h"
#include "dialogs/messages.h"
#include "dirbrowser/directory_browser.h"
#include "outside/work_files.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/system.h"
#include "platform/sjis.h"
#include "startup/history_file.h"
#include "startup/load_settings.h"
#include "startup/settings_block.h"

namespace zav {

uint8_t BrowserOutcome = 0;
uint8_t NestedMode = 0;
uint8_t CritErrCount = 0;

const BrowserCalls kBrowsers = {RunDirectoryBrowser, ReadArchive,
                                RunArchiveBrowser};

namespace {

constexpr int kDirectoryGuide = 1;
constexpr int kArchiveGuide = 3;
constexpr int kSelectorLabel = 0;  // "B:ｾﾚｸﾀ" of the archive guide
constexpr int kQuitLabel = 9;      // "Q:終了" of both browsers' guides

// A nested run goes back instead of quitting: the selector label is
// blanked, "Q:終了" becomes "Q:戻る" and the quit question starts with 戻.
void PatchTextsForNestedMode() {
  const char* back = "戻る"_sj;
  std::memcpy(KeyGuide(kArchiveGuide).labels[kSelectorLabel], "      ",
              kKeyLabelBytes);
  for (int set : {kDirectoryGuide, kArchiveGuide})
    std::memcpy(KeyGuide(set).labels[kQuitLabel] + 2, back, 4);
  std::memcpy(QuitQuestion(), back, 2);
}

bool IsNestedOption(const char* argument) {
  return argument[0] == '-' && (argument[1] == 'n' || argument[1] == 'N');
}

// A disk request that met a drive that is not ready fails with its error;
// the count tells the code that asked. (Device errors, which end the
// program on MS-DOS, do not occur on this machine.)
void CountCriticalError() { ++CritErrCount; }

void ApplyDisplaySettings() {
  KanjiRomGlyphs = Settings.H_KAN;
  BackslashGlyph = Settings.ENCHAR;
  FrameStyle =
      Settings.POP_WK == 2 ? dos::GetTime().second % 2 : Settings.POP_WK;
}

void MainLoop(const char* start_path, const BrowserCalls& calls) {
  calls.run_directory_browser(start_path, 0);
  while (BrowserOutcome == 0) {
    if (calls.read_archive() != 0) {
      if (BrowserOutcome != 0) break;
      DosWrite("\x07");
    } else if (calls.run_archive_browser() == 0) {
      break;
    }
    calls.run_directory_browser(CurrentPath, 1);
  }
}

int EndOfRun(const char* program_path) {
  if (Settings.HIST) HistorySave(program_path);
  LeaveRunWorkDir();
  MoveTextCursor(0, 0);
  if (Settings.END_MES) {
    if (BrowserOutcome & 1) ShowMessage(0);
    MoveTextCursor(0, 5);
  }
  SetCursor(TextCursor.column, TextCursor.row);
  ClearScreen(kClearToContentEnd);
  ConsoleShutdown();
  return BrowserOutcome & 2;
}

}  // namespace

const char* ReadCommandLine(int argc, const char* const argv[]) {
  int first = 1;
  if (argc > 1 && IsNestedOption(argv[1])) {
    NestedMode = 1;
    PatchTextsForNestedMode();
    first = 2;
  }
  return argc > first ? argv[first] : "*.*";
}

int RunZav(int argc, const char* const argv[], const char* program_path,
           const BrowserCalls& calls) {
  dos::SetCriticalErrorHandler(CountCriticalError);
  ConsoleStartup();
  if (LoadSettings(program_path) != 0) return kDamagedProgramFile;
  ApplyDisplaySettings();
  HistoryLoad(program_path);
  const char* start_path = ReadCommandLine(argc, argv);
  MainLoop(start_path, calls);
  return EndOfRun(program_path);
}

}  // namespace zav
