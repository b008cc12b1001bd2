// The list file "LZH_TREE.ZAV" in the work directory: the archive's tree
// as the page draws it, for every shown member, in Shift-JIS.
//
//   title    "《NAME》  " from its start, the column caption from byte 46,
//            ended by CR LF
//   records  80 bytes each, one per directory line and member: two blanks,
//            the first 77 characters of the line, LF
#pragma once

namespace zav {

// Set while the list file is written: the page's lines go to it, without
// page limit.
extern bool ListToFile;

inline constexpr int kListLineLength = 80;

// Writes one line (kListLineLength characters, blank-filled) as a record.
void WriteListRecord(const char* line);

// P: writes the list file, replacing an older one. Nothing happens when it
// cannot be created.
void WriteListFile();

}  // namespace zav
