// zavset: applies the settings file ZAV.CFG to zav's program file, both in
// the current directory. The settings area of the settings block at the end
// of the program file takes the settings the file names (the others keep
// their values); the association block is rebuilt from the file's
// association lines alone. Nothing is written unless every line is valid;
// every invalid line is reported.
#pragma once

#include <string_view>
#include <vector>

// Runs the tool with its command-line arguments. It takes none but --help
// and --version (answered on the standard output); any other word gets one
// line on the error output naming it, and nothing is read or written. Returns the exit code: 0
// after a rewrite or an answer, 1 after a failure.
int RunSettingsTool(const std::vector<std::string_view>& arguments);
