// The settings block inside zav's program file.
//
// The file ends with the settings block (230 bytes: a length word, the
// marker "<Vantor.KEMLI's WORK>" and its NUL, CR LF LF, the version text
// "5.00  " and its NUL, the 196-byte settings area), the 9 bytes "<WORK2>"
// and two blanks, and the association block, whose last word is its own
// length L. The tool reads the 250 bytes in front of the association block
// (the end of the executable image, the settings block, "<WORK2>") as one
// window, changes the settings area inside it and writes it back whole.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kTailWindowLength = 250;

// Where the parts of the settings block lie in a window of n bytes.
struct SettingsPlace {
  int version;   // the version text, NUL-terminated
  int settings;  // the settings area
};

// Finds "s WORK>", the end of the marker (at position 27 in a well-formed
// file): the version text follows 11 bytes after it (after its NUL and CR
// LF LF), the settings area 7 bytes after that. Returns false when the
// marker is missing or the settings area would not lie inside the window.
bool FindSettingsPlace(std::string_view window, SettingsPlace* place);

// The version text of a found block, up to its NUL.
std::string_view VersionText(std::string_view window,
                             const SettingsPlace& place);

// Whether zav's version is one whose settings area this tool knows.
bool IsKnownVersion(std::string_view version);
