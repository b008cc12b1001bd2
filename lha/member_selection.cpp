#include "lha/member_selection.h"

#include "lha/member_match.h"
#include "lha/output.h"

namespace lha {

MemberSelection::MemberSelection(const std::vector<std::string>& names,
                                 bool full_paths)
    : given_(names), matched_(names.size(), false), full_paths_(full_paths) {
  for (const std::string& name : names) {
    normal_.push_back(NormalMemberName(name));
  }
}

bool MemberSelection::Selects(std::string_view path, std::string_view written) {
  if (normal_.empty()) return true;
  bool selected = false;
  for (size_t i = 0; i < normal_.size(); ++i) {
    if (MemberMatches(normal_[i], path, full_paths_) ||
        (!written.empty() && written != path &&
         MemberMatches(normal_[i], written, full_paths_))) {
      matched_[i] = true;
      selected = true;
    }
  }
  return selected;
}

bool MemberSelection::ReportUnmatched() const {
  bool any = false;
  for (size_t i = 0; i < given_.size(); ++i) {
    if (matched_[i]) continue;
    Print(Say::kError, "lha: " + Shown(given_[i]) + ": no such member\n");
    any = true;
  }
  return any;
}

}  // namespace lha
