// Putting a file's name into a line for the shell (platform/msdos only).
#pragma once

#include <string>
#include <string_view>

namespace dos::host {

// The bytes as one word for /bin/sh: inside single quotes, where nothing is
// special but the quote itself, which is written '\''.
std::string ShellQuoted(std::string_view bytes);

// The line (Shift-JIS) in UTF-8 for the shell, with the last word that is
// exactly `file_name` (a DOS path, relative to the current directory or
// absolute) replaced by the file's host path, quoted. A name relative to
// the current directory stays relative, with "./" in front where it could
// be taken for a command to search for (first in the line) or for an
// option (beginning with "-"). A file that cannot be found is named by its
// text as it stands. Without such a word the line is converted as it is.
std::string ShellLineNaming(std::string_view line, std::string_view file_name);

}  // namespace dos::host
