// A test program for the terminal back end: draws a header, a pop-up frame
// and a key-label row as the program draws them, storing cells straight
// into the VRAM, then writes every key word it reads to a log file.
//
//   terminal_driver LOG
//
// Keys: f·9 runs a child program with the header kept (scroll region
// rows 5 to the last content row), f·8 draws everything again, f·10 ends.
// The log gets "ready <pid> <rows> <kitty>" once drawn, "key WORD SHIFT"
// per key, "child done" after the child and "shift HELD" while idle when
// SHIFT alone changes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/msdos/console.h"
#include "platform/pc98/display.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/terminal.h"
#include "platform/pc98/terminal_handover.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"
#include "tests/support/vram_text.h"

namespace {

using zav_test::StoreText;

constexpr uint8_t kWhite = 0xE1, kGreen = 0x81, kCyan = 0xA1;
constexpr uint8_t kReverse = 0x04, kLabels = 0xA9;
constexpr char kVertical[] = "\x86\xA4", kLeftTee[] = "\x86\xBE",
               kRightTee[] = "\x86\xC6", kLowerLeft[] = "\x86\xB6",
               kLowerRight[] = "\x86\xBA";
FILE* log_file;

void Log(const std::string& line) {
  std::fprintf(log_file, "%s\n", line.c_str());
  std::fflush(log_file);
}

void Draw() {
  int rows = pc98::DisplayRows();
  for (int cell = 0; cell < rows * pc98::kColumns; ++cell) {
    pc98::StoreChar(cell, 0x0020);
    pc98::StoreAttr(cell, kWhite);
  }
  int c = StoreText(1, 0, " 【 ＺＡvＫite "_sj, kWhite | kReverse);
  c = StoreText(c, 0, "】 "_sj, kWhite | kReverse);
  std::string version = "5.00";
  version.resize(20, ' ');
  StoreText(c, 0, "  Version " + version + "[ Presented by Vantor.KEMLI ] ",
            kGreen | kReverse);
  std::string line(76, '\x0F');
  StoreText(0, 1, kVertical, kGreen);
  StoreText(3, 1, "Archive File: ", kGreen);
  StoreText(17, 1, "C:\\WORK\\*.*", kWhite);
  StoreText(59, 1, "Free:", kGreen);
  StoreText(64, 1, "    12,345,678", kWhite);
  StoreText(78, 1, kVertical, kGreen);
  StoreText(0, 2, kLeftTee, kGreen);
  StoreText(2, 2, line, kGreen);
  StoreText(78, 2, kRightTee, kGreen);
  StoreText(0, 3, kVertical, kGreen);
  StoreText(2, 3, "漢字テキストｶﾀｶﾅ"_sj, 0xC1);  // yellow
  StoreText(78, 3, kVertical, kGreen);
  StoreText(0, 4, kLowerLeft, kGreen);
  StoreText(2, 4, line, kGreen);
  StoreText(78, 4, kLowerRight, kGreen);

  // A pop-up frame of the one-byte line characters, square and rounded.
  StoreText(20, 9, "\x04" + std::string(38, '\x01') + "\x05", kCyan);
  StoreText(20, 10, "\x02", kCyan);
  StoreText(22, 10, "《 好きなキーを押してネ 》"_sj, kCyan);
  StoreText(59, 10, "\x02", kCyan);
  StoreText(20, 11, "\x06" + std::string(38, '\x01') + "\x07", kCyan);
  StoreText(20, 12, "\x08\x01\x09\x0A\x01\x0B", kCyan);

  // The key labels: underlined cyan, the gaps hidden.
  const char* labels[] = {"L:装置", "P:凍結", "U:解凍", "C:複写", "D:削除",
                          "R:ﾘﾈｰﾑ", "F:検索", "T:Tree", "V:閲覧", "Q:終了"};
  c = 4;
  for (int i = 0; i < 10; ++i) {
    c = StoreText(c, rows - 1, sjis::FromUtf8(labels[i]), kLabels);
    c = StoreText(c, rows - 1, i == 4 ? "    " : " ", kLabels & 0xF0);
  }
}

void RunChild() {
  int rows = pc98::DisplayRows();
  dos::SetScrollRegion(5, rows - 2);
  dos::SetConsoleCursor(0, 5);
  pc98::GiveTerminalToChild();
  int status = std::system(
      "i=1; while [ $i -le 30 ]; do echo child line $i; i=$((i+1)); done");
  pc98::TakeTerminalBack();
  dos::ConsoleWrite("\r\n"_sj + std::string("《 好きなキーを押してネ 》"_sj));
  dos::SetScrollRegion(0, rows - 1);
  Log("child done " + std::to_string(status));
}

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: terminal_driver LOG\n");
    return 2;
  }
  std::string error;
  if (!pc98::StartTerminal(&error)) {
    std::fprintf(stderr, "terminal_driver: %s\n", error.c_str());
    return 5;
  }
  log_file = std::fopen(argv[1], "a");
  if (!log_file) return 5;
  pc98::ShowCursor(false);
  Draw();
  pc98::Flush();
  Log("ready " + std::to_string(getpid()) + " " +
      std::to_string(pc98::DisplayRows()));
  for (;;) {
    bool shift = pc98::ShiftHeld();
    pc98::WaitForKeyOrShift(shift);
    if (!pc98::KeyWaiting()) {
      Log(std::string("shift ") + (pc98::ShiftHeld() ? "1" : "0"));
      continue;
    }
    uint16_t word = pc98::ReadKeyWord();
    Log("key " + Hex(word) + " " + (pc98::ShiftHeld() ? "1" : "0"));
    if (word == 0x6B00) break;       // f·10
    if (word == 0x6A00) RunChild();  // f·9
    if (word == 0x6900) Draw();      // f·8
  }
  int rows = pc98::DisplayRows();
  dos::SetConsoleCursor(0, rows - 4);
  dos::ConsoleWrite("bye\r\n");
  pc98::StopTerminal();
  return 0;
}
