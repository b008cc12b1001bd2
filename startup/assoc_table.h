// The extension-association block, loaded from the end of the program file
// and held for the whole run. Words are 16-bit little-endian; offsets count
// from the block's first byte.
//
//   0        N, the number of records
//   2        R, the offset of the first record (4 + the command strings)
//   4        the command strings, each NUL-terminated
//   R        N AssocRecords of 14 bytes
//   R + 14N  L = R + 14N + 2, the length of the block
//
// The block comes from a file the user may have rewritten: every offset is
// checked against the block's length before it is followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zav {

struct AssocRecord {
  char extension[3];       // as written in ZAV.CFG, NUL-padded, case kept
  uint8_t count;           // number of commands, 1 to 5
  uint8_t commands[5][2];  // offsets of the command strings (0 beyond count)
};
static_assert(sizeof(AssocRecord) == 14);

inline constexpr int kMaxAssocCommands = 5;

// The loaded block (empty before LoadSettings).
extern std::vector<uint8_t> AssocTable;

// Records that lie whole inside the block.
int AssocRecordCount();
const AssocRecord& AssocRecordAt(int index);

// Command k (0-based) of a record: a text inside the block (its end is the
// NUL or the block's end), or nullptr when the offset points outside.
// *length receives its length in bytes.
const char* AssocCommand(const AssocRecord& record, int k, size_t* length);

}  // namespace zav
