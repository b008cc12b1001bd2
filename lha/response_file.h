// Response files: "@" and a file's path on the command line stands for the
// names the file lists, one a line. Lines end in CR LF or LF; empty lines
// are skipped and a ^Z (1Ah) ends the list; a line keeps its blanks, since
// long names may hold them. Names are Shift-JIS as zav writes them; a line
// in UTF-8 (typed in a host editor) is converted.
#pragma once

#include <string>
#include <vector>

namespace lha {

// Appends the names of the response file at `dos_path` to *names. 0, or
// the negated dos::Error of opening or reading it.
int ReadResponseFile(const std::string& dos_path,
                     std::vector<std::string>* names);

}  // namespace lha
