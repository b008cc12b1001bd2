// Writing zav's program file with a new tail.
#pragma once

#include <cstdint>
#include <string_view>

// Replaces the program file `name` (open for reading as `program`) by its
// first `kept_length` bytes followed by `window` (the settings block as
// changed) and `assoc_block`. The new file is written beside the old one and
// takes its place, with the old file's mode bits, only when it is complete
// and on the disk, so a full disk or a crash never leaves a broken zav, and a
// running zav keeps its own file. Returns 0, or the negated dos::Error of
// the failure, with the old file as it was.
int RewriteProgramFile(const char* name, int program, int64_t kept_length,
                       std::string_view window, std::string_view assoc_block);
