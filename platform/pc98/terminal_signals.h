// The signals of a program that owns a terminal in raw mode.
//
// Every signal whose default action ends the process (SIGTERM, SIGHUP,
// SIGINT and SIGQUIT from outside — the terminal sends no signals in raw
// mode: CTRL+C is a key —, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,
// SIGVTALRM, SIGPROF and the rest, the real-time signals, and the
// fatal ones: SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGSYS, SIGTRAP)
// gives a file whose mode was changed for a while its mode back
// (mode_for_a_while.h; first, as a terminal that takes no output makes
// the next step wait), removes the run's work folder if it is empty
// (folder_at_signal.h), puts the terminal back as the user had it, and then
// ends the process with the signal's default action. A signal the program
// was started with ignored (nohup) stays ignored, and so does SIGXFSZ, which the file
// services ignore so that a write past the size limit fails instead.
// SIGTSTP gives the terminal back the same way and stops the process;
// SIGCONT takes it again (the program's modes, and after such a stop its
// bytes, see SetResumeModes) and wakes the key wait, whose back end then
// draws the screen again (TakeContinued).
//
// The handlers are async-signal-safe: they write prepared bytes with
// write() and set prepared modes with tcsetattr(). While a child program
// has the terminal, SIGINT and SIGQUIT are the child's (typed CTRL+C,
// CTRL+\) and leave the program alone, and stopping and continuing leave
// the terminal to the child. SIGWINCH wakes the key wait through a pipe.
// platform/ only.
#pragma once

#include <termios.h>

#include <string_view>

namespace pc98::terminal_signals {

// Installs the handlers; `fd` is the terminal, `cooked` its modes to put
// back. Installing again replaces the terminal.
void Arm(int fd, const termios& cooked);

// The bytes written to the terminal before its modes are put back.
void SetRestoreBytes(std::string_view bytes);

// What continuing sets again: the program's own modes, and after a stop
// that gave the terminal back, the bytes (the keyboard protocol pushed
// again).
void SetResumeModes(const termios& raw, std::string_view bytes);

// True once after the process was continued with the terminal taken back.
bool TakeContinued();

// A child program has the terminal (its modes are the cooked ones then).
// Meanwhile SIGINT and SIGQUIT are the child's, and the terminal is the
// child's to set: stopping and continuing with it must leave it alone
// (the program waits through the child's stops, process.h).
void SetChildOwnsTerminal(bool child);

// Nothing to restore any more: the handlers only end the process.
void Disarm();

// Becomes readable after a SIGWINCH or a SIGCONT; Drain empties it. -1
// before Arm.
int ResizeFd();
void DrainResizeFd();

}  // namespace pc98::terminal_signals
