// Member paths between their stored form and the joined form of
// MemberHeader::path ("/" between components).
//
// Stored forms: level 0 keeps the whole path in the name with "\" (some
// archivers "/") separators; levels 1 to 3 keep the directory apart, each
// component followed by FFh. Names may be Shift-JIS, whose second bytes
// include 5Ch, so a "\" that ends a double-byte character is not a
// separator.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lzh::internal {

// The joined path of a stored directory (may be empty) and name; both are
// cut at a NUL (Amiga archivers put a comment behind one), separators
// become "/" and a trailing "/" is dropped (*ended_in_separator tells).
std::string JoinStoredPath(std::string_view directory, std::string_view name,
                           bool* ended_in_separator);

// The joined path, in UTF-8, of a directory and a name in UTF-16LE as the
// Unicode name headers hold them: FFFFh (or "\\" or "/") separates the
// directory's components, a NUL ends either, a trailing "/" is dropped;
// a lone surrogate becomes U+FFFD.
std::string JoinUnicodePath(std::span<const uint8_t> directory,
                            std::span<const uint8_t> name);

// Splits a joined path for writing: `directory` gets the components before
// the last "/" (all of them for a directory member), each followed by
// `separator`; `name` the rest.
void SplitPath(std::string_view path, bool whole_path_is_directory,
               char separator, std::string* directory, std::string* name);

}  // namespace lzh::internal
