// What the terminal back end sends for typical screens: a full 80x25
// redraw of a directory list (on the blank screen at start, after a
// child's output made the terminal unknown, and of an unchanged screen),
// the cursor bar moving one row, and a one-cell change; with the time one
// flush takes. Drawn on black as the program draws; with the argument
// "terminal" on the terminal's own background.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/pc98/headless.h"
#include "platform/pc98/terminal_look.h"
#include "platform/pc98/terminal_screen.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"
#include "tests/support/vram_text.h"

namespace {

using zav_test::StoreText;

constexpr int kRows = 25;
constexpr uint8_t kWhite = 0xE1, kGreen = 0x81, kCyan = 0xA1, kYellow = 0xC1;

void ClearScreen() {
  for (int cell = 0; cell < kRows * pc98::kColumns; ++cell) {
    pc98::StoreChar(cell, 0x0000);
    pc98::StoreAttr(cell, kWhite);
  }
}

void DrawListRow(int row, int entry, bool cursor) {
  char name[64];
  std::snprintf(name, sizeof name, " %-8s.%-3s %10u  %02d-%02d-%02d %02d:%02d ",
                ("FILE" + std::to_string(entry)).c_str(),
                entry % 3 ? "TXT" : "LZH", 1234u * entry + 17, 96,
                entry % 12 + 1, entry % 28 + 1, entry % 24, entry % 60);
  uint8_t attr = cursor ? kWhite | 0x04 : (entry % 3 ? kWhite : kCyan);
  int c = StoreText(1, row, name, attr);
  StoreText(c, row, "説明のコメント"_sj, cursor ? attr : kYellow);
}

// The directory browser as it looks after start: header, list, labels.
void DrawTypicalScreen() {
  ClearScreen();
  int c = StoreText(1, 0, " 【 ＺＡvＫite "_sj, kWhite | 0x04);
  c = StoreText(c, 0, "】 "_sj, kWhite | 0x04);
  StoreText(c, 0,
            "  Version 5.00                [ Presented by Vantor.KEMLI ] ",
            kGreen | 0x04);
  std::string line(76, '\x0F');
  StoreText(0, 1, "\x86\xA4", kGreen);
  StoreText(3, 1, "Archive File: ", kGreen);
  StoreText(17, 1, "C:\\WORK\\*.*", kWhite);
  StoreText(59, 1, "Free:", kGreen);
  StoreText(64, 1, "    12,345,678", kWhite);
  StoreText(78, 1, "\x86\xA4", kGreen);
  StoreText(0, 2, "\x86\xBE" + line + "\x86\xC6", kGreen);
  StoreText(0, 3, "\x86\xA4", kGreen);
  StoreText(78, 3, "\x86\xA4", kGreen);
  StoreText(0, 4, "\x86\xB6" + line + "\x86\xBA", kGreen);
  for (int row = 5; row <= 23; ++row) DrawListRow(row, row - 4, row == 5);
  const char* labels[] = {"L:装置", "P:凍結", "U:解凍", "C:複写", "D:削除",
                          "R:ﾘﾈｰﾑ", "F:検索", "T:Tree", "V:閲覧", "Q:終了"};
  c = 4;
  for (int i = 0; i < 10; ++i) {
    c = StoreText(c, 24, sjis::FromUtf8(labels[i]), 0xA9);
    c = StoreText(c, 24, i == 4 ? "    " : " ", 0xA0);
  }
}

pc98::DisplayState HiddenCursor() {
  pc98::DisplayState state;
  state.cursor_shown = false;
  return state;
}

void Report(const char* what, const std::string& bytes) {
  std::printf("%-44s %6zu bytes\n", what, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  // On black, as the program's terminal draws unless asked otherwise;
  // "terminal" for the terminal's own background.
  bool own = argc > 1 && std::string(argv[1]) == "terminal";
  pc98::SetBlackBackground(!own);
  pc98::headless::Start(kRows);
  pc98::DisplayState state = HiddenCursor();
  pc98::TerminalScreen screen(kRows);
  screen.AssumeBlank(pc98::TermPos{0, kRows - 1});
  screen.Flush(state);

  DrawTypicalScreen();
  Report("full redraw on the blank screen at start", screen.Flush(state));
  screen.Forget();
  DrawTypicalScreen();
  Report("full redraw after a child (nothing known)", screen.Flush(state));
  DrawTypicalScreen();
  Report("full redraw of an unchanged screen", screen.Flush(state));
  DrawListRow(5, 1, false);
  DrawListRow(6, 2, true);
  Report("cursor bar moves one row down", screen.Flush(state));
  StoreText(40, 12, "X", kWhite);
  Report("one cell changed", screen.Flush(state));

  constexpr int kRounds = 2000;
  auto start = std::chrono::steady_clock::now();
  size_t total = 0;
  for (int i = 0; i < kRounds; ++i) {
    screen.Forget();
    DrawTypicalScreen();
    total += screen.Flush(state).size();
  }
  double us = std::chrono::duration<double, std::micro>(
                  std::chrono::steady_clock::now() - start)
                  .count() /
              kRounds;
  std::printf("%-44s %6.1f us (%zu bytes)\n", "one full redraw flush, each", us,
              total / kRounds);
  return 0;
}
