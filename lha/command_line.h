// An lha command line:
//
//   lha command [switches] archive [directory\] [names or @response ...]
//
// The command is one letter (any case). Switch words start with "-" and
// may stand anywhere after the command. The first other word is the
// archive; a word right after it that ends in "\" (or "/", or is a drive
// "A:") is the base directory of packing or the target of extracting. A
// word of blanks only is skipped (zav passes " " in that place when it has
// no directory). "@" and a path read the names from a response file.
// Names are files to pack (DOS paths, wildcards) or members to act on.
#pragma once

#include <string>
#include <vector>

#include "lha/switches.h"

namespace lha {

struct CommandLine {
  char command = 0;  // a u m f e x d l v t
  Switches switches;
  std::string archive;             // DOS path, Shift-JIS
  std::string archive_as_given;    // Shift-JIS spelling, for messages
  std::string directory;           // ending in "\" (or "A:"); "" when not given
  std::vector<std::string> names;  // Shift-JIS, response files read
  bool names_given = false;        // a name or a response file (maybe empty)
};

// Whether the command packs files into the archive (a, u, m, f).
bool IsPackCommand(char command);

// Parses the host's words (the arguments after the program name). "" on
// success, else the message that says what is wrong; for no words or an
// unknown command the message is "usage".
std::string ParseCommandLine(const std::vector<std::string>& words,
                             CommandLine* out);

}  // namespace lha
