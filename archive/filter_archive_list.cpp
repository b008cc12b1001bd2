#include "archive/filter_archive_list.h"

#include <cstring>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_marks.h"
#include "archive/sort_archive_list.h"
#include "console/kanji_text.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"

namespace zav {
namespace {

constexpr int kNoMatch = 23;  // "書庫内に該当するファイルがありません｡"
constexpr size_t kMarkedPathBytes = 14;

// The template of at most `length` bytes of a name, its ASCII letters in
// upper case.
void NameTemplate(const char* name, size_t length, uint8_t out[kTemplateSize]) {
  char upper[kMemberPathSize];
  CopyWithoutSplitting(upper, name, length);
  UpperCaseAscii(upper);
  WildcardTemplate(upper, out);
}

bool NameMatches(const uint8_t pattern[kTemplateSize], const char* name,
                 size_t length) {
  uint8_t name_template[kTemplateSize];
  NameTemplate(name, length, name_template);
  return TemplateMatches(pattern, name_template);
}

}  // namespace

int FilterArchiveList() {
  if (ArchiveList.shown != ArchiveList.count)
    ArchiveList[ArchiveList.shown].path[0] = SavedSentinelByte;
  uint8_t pattern[kTemplateSize];
  WildcardTemplate(InputBuffer, pattern);
  // The matches are counted before any flag changes, so that a pattern
  // that matches nothing leaves every record as it was.
  uint32_t matches = 0;
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    if (NameMatches(pattern, MemberName(ArchiveList[i]), kMemberPathMax))
      ++matches;
  int result = 0;
  if (matches == 0) {
    ShowMessage(kNoMatch);
    WaitAnyKeyPopup();
  } else {
    for (uint32_t i = 0; i < ArchiveList.count; ++i) {
      ArchiveEntry& entry = ArchiveList[i];
      if (NameMatches(pattern, MemberName(entry), kMemberPathMax))
        entry.flags &= ~kMemberHidden;
      else
        entry.flags |= kMemberHidden;
    }
    ArchiveList.shown = matches;
    SortArchiveList(kSortMatchesFirst, ArchiveList.count);
    SavedSentinelByte = ArchiveList[ArchiveList.shown].path[0];
    CopyWithoutSplitting(ArchivePattern, InputBuffer, kArchivePatternSize - 1);
    result = 1;
  }
  ArchiveList[ArchiveList.shown].path[0] = '\0';
  return result;
}

std::string ListedPath(uint32_t index) {
  const char* path = ArchiveList[index].path;
  if (index != ArchiveList.shown || ArchiveList.shown == ArchiveList.count)
    return path;
  return SavedSentinelByte + std::string(path + 1);
}

void MarkMatchingMembers(const uint8_t pattern[kTemplateSize]) {
  for (uint32_t i = 0; i < ArchiveList.shown; ++i) {
    const ArchiveEntry& entry = ArchiveList[i];
    if (IsMarked(entry)) continue;
    if (NameMatches(pattern, entry.path, kMarkedPathBytes)) ToggleMemberMark(i);
  }
}

}  // namespace zav
