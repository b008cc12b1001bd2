// The signals of a program that owns a terminal in raw mode.
//
// SIGTERM, SIGHUP, SIGINT and SIGQUIT from outside (the terminal sends no
// signals in raw mode: CTRL+C is a key) and the fatal signals (SIGSEGV,
// SIGBUS, SIGABRT, SIGFPE, SIGILL) put the terminal back as the user had
// it and then end the process with the signal's default action. The
// handler is async-signal-safe: it writes prepared bytes with write() and
// the saved modes with tcsetattr(). While a child program has the
// terminal, SIGINT and SIGQUIT are the child's (typed CTRL+C, CTRL+\) and
// leave the program alone. SIGWINCH wakes the key wait through a pipe.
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

// A child program has the terminal (its modes are the cooked ones then).
void SetChildOwnsTerminal(bool child);

// Nothing to restore any more: the handlers only end the process.
void Disarm();

// Becomes readable after a SIGWINCH; Drain empties it. -1 before Arm.
int ResizeFd();
void DrainResizeFd();

}  // namespace pc98::terminal_signals
