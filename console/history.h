// The list of earlier text inputs that UP and DOWN recall in every prompt.
//
// HistoryList is 512 bytes of NUL-terminated texts back to back, the newest
// first; FFh bytes mean no entry. An entry counts only when its NUL lies
// inside the 512 bytes, so an entry pushed partly past the end is no longer
// offered. Entries are shorter than kHistoryTextLimit bytes, so any text
// buffer of that size takes one back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zav {

inline constexpr size_t kHistorySize = 512;
inline constexpr size_t kHistoryTextLimit = 128;
extern std::array<uint8_t, kHistorySize> HistoryList;

// Empties the list (every byte FFh).
void HistoryClear();

// Puts the text in front; what is pushed past the end is lost. An empty
// text, and one of kHistoryTextLimit bytes or more, is not kept.
void HistoryAdd(const char* text);

// Copies the n-th entry (1 = newest) into the buffer and returns true;
// false, with the buffer unchanged, when there is no such entry.
bool HistoryGet(int n, char* buffer);

// The text input of every prompt: edits the buffer in a field of max cells
// at the TextCursor in COLOR_25, with UP and DOWN going through the history.
// Returns 0 for RETURN (the text is added to the history unless it equals
// the newest entry) and 1Bh for ESC; the buffer holds the text either way.
int InputWithHistory(char* buffer, int max);

}  // namespace zav
