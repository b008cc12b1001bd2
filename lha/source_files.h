// The files a pack command names, found on the DOS drives.
//
// A name is a DOS path, relative to the current directory or, when the
// command line gives one, to the base directory; its last part may hold
// DOS wildcards (matched against the 8.3 names, as MS-DOS does). A name
// that holds none may be a long host name. With no names every file of
// the base (or current) directory is meant. Hidden files are found only
// with the a switch or when named exactly; FIFOs, devices and sockets
// never; a link to a directory is never entered, nor a directory on
// another file system.
//
// Recursion (r): a directory named is packed with everything below it;
// wildcards are matched in every directory below too; with r2 an empty
// directory is kept as a directory member.
//
// The stored path: with x the directories of the name (without drive,
// root and dot parts) and those walked below it, then the file's name;
// without x the file's name alone. Each part is the host's long name when
// Shift-JIS can spell it, else its 8.3 name. Found twice, a file counts
// once; the archive itself is never packed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lha/command_line.h"

namespace lha {

struct SourceFile {
  std::string dos_path;     // where it is: read, and deleted by m
  std::string host_path;    // its identity
  std::string member_path;  // what it is stored as: Shift-JIS, "/" between
  uint8_t attribute = 0;    // MS-DOS attribute byte
  uint32_t stamp = 0;       // DOS date << 16 | time
  // The host's mtime to the second and its rwxrwxrwx bits, as the search
  // saw them; none when they could not be had.
  std::optional<int64_t> modified;  // seconds since 1970 (UTC)
  std::optional<uint16_t> permissions;
  bool directory = false;   // an empty directory kept as a member
};

struct SourceProblems {
  // Names that found nothing, as messages; any of them stops the command.
  std::vector<std::string> missing;
  // Files left out because another file has the same stored path.
  std::vector<std::string> clashes;
};

// Every file the command line names, in the order found: names in their
// order, files of a directory in host-name order before its directories.
// `archive_host_path` is left out.
std::vector<SourceFile> CollectSources(const CommandLine& command_line,
                                       const std::string& archive_host_path,
                                       SourceProblems* problems);

}  // namespace lha
