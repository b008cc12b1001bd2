// The extension-association block built from ZAV.CFG's association lines
// ("MAG=mag", "Q4 =hsx": the extension in columns 1 to 3, "=" in column 4,
// the command after it).
//
// Block layout (16-bit little-endian words, offsets from its first byte):
//   0      N, the number of records
//   2      R, the offset of the first record: 4 + the commands' bytes
//   4      the commands, each NUL-terminated, in the order of the lines
//   R      N records of 14 bytes: the extension (3 bytes, NUL-padded, case
//          kept), the command count 1 to 5, five command offsets (0 beyond
//          the count)
//   R+14N  L = R + 14N + 2, the length of the whole block
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kCommandsPerExtension = 5;
inline constexpr int kAssocRecordLength = 14;
inline constexpr std::size_t kMostAssocRecords = 300;
inline constexpr std::size_t kMostAssocStringBytes = 30000;

struct AssocRecord {
  char extension[3];
  uint8_t count;
  uint16_t commands[kCommandsPerExtension];
};

// The block while it is built: `strings` is the block from offset 0 up to
// the records (its first four bytes, N and R, are filled in by
// AssocBlockBytes).
struct AssocTable {
  std::string strings = std::string(4, '\0');
  std::vector<AssocRecord> records;
};

// Adds the line's command to the record of its extension (made on first
// sight); a sixth and further command for one extension is ignored. Returns
// false, with the table unchanged, when column 4 is not "=".
bool AddAssociationLine(std::string_view line, AssocTable* table);

// Whether the table has grown past 300 records or 30000 bytes of string area:
// reading of ZAV.CFG stops after the line that did it, which stays in.
bool AssocLimitReached(const AssocTable& table);

// The block as it is stored at the end of the program file.
std::string AssocBlockBytes(const AssocTable& table);
