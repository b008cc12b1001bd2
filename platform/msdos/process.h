// MS-DOS's process services: starting a program and waiting for it (4Bh,
// 4Dh), and the command processor.
//
// Program search. A program named without a directory is looked for in the
// directory of the running program first, then along PATH; never in the
// current directory, which may be a folder of downloaded files (relative
// and empty PATH entries are skipped). Each place is tried with the name as
// written and then in lower case, so "LHA" finds the lha beside zav. A name
// with a "/" is a host path; one with a drive letter or a "\" is a DOS path.
// Children get the environment of the program with the program's directory
// leading PATH and the relative entries dropped, so the programs they start
// are found the same way. They start in the host working directory, which
// follows the current drive's current directory.
//
// The command processor takes three kinds of line, all Shift-JIS text:
//   - a line the user typed: to the shell as typed (converted to UTF-8);
//   - a line of the program's own that names one file (a viewer, an editor
//     or an association command with the file's DOS name): to the shell as
//     it stands, except that the file's name becomes its host path, quoted,
//     so no name from a folder or an archive can change what the line does;
//   - a line of DOS words of the program's own (copying a file, the
//     archiver's comment list): no shell is involved. The first word is the
//     command; the DOS internal commands COPY and TYPE are carried out here
//     with DOS semantics (COPY writes its lines through the console as the
//     program's own output, keeping the terminal), any other command is a
//     program found by the program search and started with the other words
//     as its arguments (converted to UTF-8, otherwise unchanged); "> NUL"
//     discards the output.
// The shell is the program named by COMSPEC (a host path, a DOS path or a
// name found by the program search) when it is set, else /bin/sh; it is
// started with "-c" and the line. Only a shell that cannot be started
// counts as a failure of the command processor: what the shell ran does
// not report back, as MS-DOS's command processor never passed it on.
//
// While a child runs it owns the terminal (terminal_handover.h): cooked
// mode, the cursor shown at the console cursor, and MS-DOS's scroll region
// when the program narrowed it for the child's output; SIGINT and SIGQUIT
// typed at the terminal reach the child only. A child that stops is waited
// for until it continues (the program stops with it where a job-control
// shell can continue both). Afterwards the terminal is the program's again,
// the keys typed meanwhile discarded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The program search: the host path of the program `name` (Shift-JIS), or
// kFileNotFound when no executable file of that name is found.
int FindProgram(std::string_view name, std::string* host_path);

// 4Bh and 4Dh: starts the program (leading and trailing blanks of its name
// are ignored) with the arguments (Shift-JIS, given as UTF-8) and waits
// for it. Returns its exit status 0-255 (128 + the signal for a child a
// signal ended), or -1 when it cannot be started (not found, not
// executable).
int RunProgram(std::string_view program, const std::vector<std::string>& arguments);

// The command processor with a line the user typed. 0, or -1 when the shell
// cannot be started.
int RunTypedCommand(std::string_view line);

// The command processor with a line of the program's own naming the file
// `file_name`, a DOS path (relative to the current directory or absolute)
// standing in the line as a word of its own (its last such occurrence is
// taken). When the line's first word is a DOS internal command it is
// carried out as RunDosCommand does. 0, or -1 when the shell cannot be
// started.
int RunCommandWithFile(std::string_view line, std::string_view file_name);

// The command processor with a line of DOS words of the program's own.
// 0 when the line was carried out (a program that cannot be found is
// reported on the console, as MS-DOS's "Bad command or file name"), -1 for
// an empty line. With `status`, what the command itself reported goes
// there: a program's exit status (as RunProgram answers it), 0 or 1 from
// COPY and TYPE (RunDosInternalCommand), 1 for a program not found.
int RunDosCommand(std::string_view line, int* status = nullptr);

}  // namespace dos
