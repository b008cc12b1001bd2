// Program entry and the main loop: start-up, the alternation between the
// directory browser and the archive browser, and the end of the run.
//
// BrowserOutcome is what the last browser wants: 0 open the archive named
// by CurrentPath (directory browser) or nothing to report (archive
// browser), 1 the user quit, 2 a failure. Bit 1 is the exit code; bit 0
// selects the farewell.
#pragma once

#include <cstdint>

namespace zav {

extern uint8_t BrowserOutcome;

// 1 when the option -n was given: this copy shows one archive and then
// returns to whatever started it.
extern uint8_t NestedMode;

// Counted up by the critical-error handler for every disk critical error;
// code that must know whether a request met one clears it before.
extern uint8_t CritErrCount;

// The screens the main loop runs, so that tests can run it with doubles.
struct BrowserCalls {
  void (*run_directory_browser)(const char* path, int returning);
  int (*read_archive)();         // non-zero: the archive cannot be read
  int (*run_archive_browser)();  // zero: end the run
};
extern const BrowserCalls kBrowsers;

// The whole run of zav with its arguments (argv[0] is the program) and the
// DOS path of its program file; returns the exit code: 0, 2 (a browser
// failed) or 5 (the program file's settings tail is damaged). The terminal
// is the caller's to start before and stop after.
int RunZav(int argc, const char* const argv[], const char* program_path,
           const BrowserCalls& calls);

// The start path the command line names ("*.*" when none), setting
// NestedMode and changing the nested-mode texts when the first argument
// begins with -n or -N.
const char* ReadCommandLine(int argc, const char* const argv[]);

}  // namespace zav
