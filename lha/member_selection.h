// The members a command acts on: those its names mean (member_match.h),
// or every member when it names none. It remembers which names found a
// member, so that a name that found none can be reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lha {

class MemberSelection {
 public:
  MemberSelection(const std::vector<std::string>& names, bool full_paths);

  // Whether the member at `path` (Shift-JIS, "/" separators) is meant:
  // by that path, or by the path it is written under (written_names.h),
  // as the listing shows it, when given.
  bool Selects(std::string_view path, std::string_view written = {});

  // Reports every name that meant no member; answers whether there was
  // one.
  bool ReportUnmatched() const;

 private:
  std::vector<std::string> given_;
  std::vector<std::string> normal_;
  std::vector<bool> matched_;
  bool full_paths_;
};

}  // namespace lha
