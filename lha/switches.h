// The switches of an lha command line.
//
// Switches come combined after one "-" ("-xr2a1h2z2", "-px1m1a1",
// "-pcn2"): each is a letter, optionally followed by one digit. A letter
// without a digit means 1 (h needs its digit, o its method digit). Several
// switch arguments may be given; a later one overrides an earlier one.
//
//   x  directories: x0 member names without their directories, x1 (x2)
//      with them. Unset, e keeps none and x keeps them; packing keeps none.
//   r  recursion when packing: r1 named directories are packed whole and
//      wildcards are matched in every subdirectory; r2 also stores empty
//      directories (header levels 1 and 2).
//   a  attributes: a1 packs hidden files too and stores the attribute
//      byte; extraction restores the read-only attribute.
//   h  header level of new members: h0, h1 or h2.
//   z  no compression: z1 every file stored as is, z2 files that are
//      already compressed (by extension, see compressed_extensions.h).
//   p  member names matched with their full paths.
//   c  no time-stamp check: members and files replaced whatever their
//      times, without a question.
//   n  quiet: n1 no headings and totals, n2 nothing but errors.
//   m  no questions: existing files replaced when the time check allows.
//   o  method of new members: o5 -lh5- (the default), o6 -lh6-, o7 -lh7-.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lzh/method.h"

namespace lha {

struct Switches {
  std::optional<bool> directories;         // x
  int recursion = 0;                       // r0..r2
  bool attributes = false;                 // a
  std::optional<int> header_level;         // h0..h2
  int store = 0;                           // z0..z2
  bool full_paths = false;                 // p
  bool no_time_check = false;              // c
  int quiet = 0;                           // n0..n2
  bool no_questions = false;               // m
  lzh::Method method = lzh::Method::kLh5;  // o5..o7
};

// Applies one switch argument ("-" and the letters) to *switches. False
// for an unknown letter or a digit out of range, with *error saying which.
bool ParseSwitches(std::string_view argument, Switches* switches,
                   std::string* error);

}  // namespace lha
