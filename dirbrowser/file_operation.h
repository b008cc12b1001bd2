// The frame the directory browser's file operations share: the check that
// there is something to act on, the marked set (the marked entries, or the
// cursor file marked while the command runs), the console below the
// reduced header where each file gets its progress line, and ESC between
// files.
#pragma once

#include <cstdint>

#include "dirbrowser/file_list.h"

namespace zav {

// The operation check of copy (message 14), move (18), delete (15), pack
// and extract: false, with nothing shown, when no entry is marked and the
// cursor is on a directory. Otherwise the message names what is acted on:
// "ﾏｰｸ ﾌｧｲﾙ" when files are marked (the cursor entry is then drawn plain,
// so the marks stand out), else the cursor file's name.
bool CheckMarkedSet(int cursor, int message);

// The marked set of a command: when nothing is marked, the cursor file is
// marked for the command (the mark bit only: the totals stay as they are),
// so that one walk over the marked entries serves both cases. Answers the
// entry so marked, -1 when the marks were the user's; UnmarkCommandEntry
// takes that mark away again, before anything reads the list anew.
int MarkCommandEntry(int cursor);
void UnmarkCommandEntry(int marked);

// The Short header and the console ready for the operation's output: the
// scroll region below the header, the output position at row 3, column 0.
void BeginFileOutput();
// The scroll region as it was.
void EndFileOutput();

// A file's progress line: the label and the name, then the output
// position at column 30 of the same row, where a command's output or a
// failure text follows.
void StartProgressLine(const char* label, const char* name);
// CR LF.
void EndProgressLine();

// The ESC test between files: after the first file, then at most every
// 50 ms. Each test also brings the terminal up to date with the progress
// lines, which after every one of thousands of small files would cost far
// more than the files themselves.
class EscapeBetweenFiles {
 public:
  bool Pressed();

 private:
  bool tested_ = false;
  uint32_t last_ = 0;
};

// Calls each(index) for every marked entry in list order; ESC pressed
// meanwhile stops the walk after the current entry.
template <typename Each>
void ForEachMarkedEntry(Each each) {
  EscapeBetweenFiles escape;
  for (int i = 0; i < FileList.count; ++i) {
    if (!IsMarked(FileList[i])) continue;
    each(i);
    if (escape.Pressed()) return;
  }
}

// The re-read after an operation that changed the directory: the cursor
// keeps its index.
void ReReadKeepingCursorIndex();

// The end of an operation that changed the listed directory: the any-key
// pop-up, the console as it was, ReReadKeepingCursorIndex.
void FinishAndReRead();

}  // namespace zav
