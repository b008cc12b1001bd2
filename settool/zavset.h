// zavset: applies the settings file ZAV.CFG to zav's program file, both in
// the current directory. The settings area of the settings block at the end
// of the program file takes the settings the file names (the others keep
// their values); the association block is rebuilt from the file's
// association lines alone. Nothing is written unless every line is valid;
// every invalid line is reported.
#pragma once

// Runs the tool with the number of command-line arguments it was given (it
// takes none). Returns the exit code: 0 after a rewrite, 1 after a failure.
int RunSettingsTool(int argument_count);
