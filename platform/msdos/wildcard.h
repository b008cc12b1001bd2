// MS-DOS wildcard matching on 8.3 names (platform/msdos only).
//
// A name or a pattern is turned into its 11-byte FCB form: bytes 0-7 the
// part before the first '.', bytes 8-10 the part after it, blank-padded;
// a '*' fills the rest of its part with '?'; characters beyond 8 (or 3)
// are ignored. A name matches when every byte of the pattern's form is '?'
// or equal. So "*.*" matches every name, "*" and "*." only names without
// an extension, "A?C" also "AC", and "." and ".." only themselves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos::host {

inline constexpr size_t kFcbFormBytes = 11;

std::string FcbForm(std::string_view name);
bool HasWildcards(std::string_view pattern);
bool MatchesPattern(std::string_view pattern, std::string_view dos_name);

// A pattern turned into its form once, for matching many names.
class FcbPattern {
 public:
  explicit FcbPattern(std::string_view pattern);
  bool Matches(std::string_view dos_name) const;

 private:
  char form_[kFcbFormBytes];
};

}  // namespace dos::host
