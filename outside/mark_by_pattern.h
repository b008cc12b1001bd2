// Marking by a wildcard pattern ("find"), in both browsers: the pattern is
// asked for, then each list's own walk marks the entries it matches.
// Marks only ever get added; a pattern that matches nothing changes
// nothing.
#pragma once

#include <cstdint>

#include "outside/wildcard_template.h"

namespace zav {

// A list's walk: marks every entry (not marked yet) whose template matches
// the pattern's, keeping the list's totals.
using PatternMarker = void (*)(const uint8_t pattern[kTemplateSize]);

// Asks for the pattern ("[ 検索ﾌｧｲﾙ名 ]", 12 bytes, "*.*" offered, the
// answer upper-cased) and hands its template to `mark`. 0 when the pattern
// was applied, 1 when the prompt was cancelled (or answered empty). The
// caller redraws the list and the status row.
int MarkByPattern(PatternMarker mark);

// The directory list's walk: files only, each by its name; MarkedCount and
// MarkedBytes follow.
void MarkMatchingFiles(const uint8_t pattern[kTemplateSize]);

}  // namespace zav
