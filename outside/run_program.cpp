#include "outside/run_program.h"

#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dirbrowser/path_spec.h"
#include "platform/msdos/process.h"
#include "platform/sjis.h"

namespace zav {

char CommandLineFile[kInputBufferSize];

namespace {

constexpr int kCannotStart = 7;  // " 作業用メモリが足りないヨ｡ "
constexpr int kChildOutputRow = 3;

void ShowCannotStart() {
  ShowMessage(kCannotStart);
  WaitAnyKeyPopup();
}

}  // namespace

bool PutCommandLine(const char* command, const char* name) {
  std::string line = command;
  if (!line.empty()) line += ' ';
  line += name;
  if (line.size() >= kInputBufferSize ||
      std::strlen(name) >= kInputBufferSize) {
    ShowCannotStart();
    return false;
  }
  std::strcpy(InputBuffer, line.c_str());
  std::strcpy(CommandLineFile, name);
  return true;
}

void RunCommandLine(int scheme, int pause) {
  DrawTitleHeader(Short, scheme);
  SetCursor(0, kChildOutputRow);
  SetKeyLineDisplay(true);
  ShowCursor(true);
  int result = CommandLineFile[0] != '\0'
                   ? dos::RunCommandWithFile(InputBuffer, CommandLineFile)
                   : dos::RunTypedCommand(InputBuffer);
  CommandLineFile[0] = '\0';
  if (result != 0) {
    DrawTitleHeader(Full, scheme);
    ShowCursor(false);
    ShowCannotStart();
    pause = 0;
  }
  if (pause) {
    DosWrite("\r\n");
    DosWrite("《 好きなキーを押してネ 》"_sj);
    WaitKey();
  }
  SetKeyLineDisplay(false);
  ShowCursor(false);
  EnterListedDirectory();
  DrawTitleHeader(Full, scheme);
}

int RunLha(const LhaArgs& args) {
  std::vector<std::string> arguments;
  for (int i = 1; i < kLhaArgSlots && args.slot[i] != nullptr; ++i)
    arguments.emplace_back(args.slot[i]);
  return dos::RunProgram(args.slot[0], arguments);
}

int RunQuietly(const char* line, int* status) {
  return dos::RunDosCommand(line, status);
}

}  // namespace zav
