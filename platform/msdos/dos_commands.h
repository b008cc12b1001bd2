// The command processor's side of a line of DOS words: splitting it, the
// "> NUL" redirection, and the internal commands COPY and TYPE, carried out
// here with DOS semantics (platform/msdos only).
//
//   COPY source [destination]  copies the file (or the files a pattern
//       names) into the destination directory, or to the destination file
//       (one source only), or into the current directory; a copy in a
//       directory keeps the source's host name (a long name stays long)
//       and every copy its date and time (a new one also the source's
//       execute bits, so a script copied stays one, and no read access for
//       the group or others that the source denies them); the copy is
//       written as
//       a new file and renamed into place once complete, so an existing
//       file is replaced only then (and only once the copy is on the disk),
//       never a read-only one, the source itself or anything through a link
//       under the destination's name; then "        N file(s) copied".
//   TYPE file  shows the file as text up to an end-of-file byte (1Ah):
//       Shift-JIS, or UTF-8 when that is what the file holds; control
//       characters other than TAB, CR and LF show as ^X, so a file cannot
//       send the terminal escape sequences.
// Output goes to MS-DOS's console, or nowhere with "> NUL". TYPE's is a
// child's (the terminal handed over, the text the terminal's own); COPY's
// few lines go through the console as the program's own output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

struct DosCommand {
  std::vector<std::string> words;  // the command and its arguments
  bool output_discarded = false;   // "> NUL" (or ">NUL"), in any case
};

// Splits the line at blanks and takes the redirection out; false for a
// line without a command.
bool ParseDosCommand(std::string_view line, DosCommand* command);

// The line's first blank-separated word.
std::string_view FirstWord(std::string_view line);

// COPY or TYPE, in any case; COPY alone.
bool IsDosInternalCommand(std::string_view word);
bool IsDosCopy(std::string_view word);

// Carries out COPY or TYPE: 0 when it did everything it was asked (every
// file the source names copied, the file shown), 1 when not.
int RunDosInternalCommand(const DosCommand& command);

// What MS-DOS's command processor says of a command it cannot find.
void ReportBadCommand();

}  // namespace dos::host
