#include "outside/mark_by_pattern.h"

#include <cstring>

#include "dialogs/prompts.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/marks.h"
#include "platform/sjis.h"

namespace zav {

int MarkByPattern(PatternMarker mark) {
  std::strcpy(InputBuffer, "*.*");
  if (PromptInputRequired("[ 検索ﾌｧｲﾙ名 ]"_sj, kPatternMaxText) != 0)
    return 1;
  uint8_t pattern[kTemplateSize];
  WildcardTemplate(InputBuffer, pattern);
  mark(pattern);
  return 0;
}

void MarkMatchingFiles(const uint8_t pattern[kTemplateSize]) {
  for (int i = 0; i < FileList.count; ++i) {
    const FileEntry& entry = FileList[i];
    if (IsDirectory(entry) || IsMarked(entry)) continue;
    uint8_t name[kTemplateSize];
    WildcardTemplate(entry.name, name);
    if (TemplateMatches(pattern, name)) ToggleMark(i);
  }
}

}  // namespace zav
