#include "archive/member_comment.h"

#include <cstring>

#include "archive/archive_list.h"
#include "archive/directory_view.h"
#include "console/history.h"
#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "dialogs/prompts.h"
#include "dirbrowser/file_list.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

constexpr int kCommentColumn = 46;

}  // namespace

bool EditMemberComment() {
  ArchiveEntry& member = ArchiveList[ArchiveList.cursor];
  char text[kHistoryTextLimit];
  int answer;
  if (Settings.PK_DISP) {
    std::strcpy(text, member.comment);
    MoveTextCursor(kCommentColumn, CursorRow);
    answer = InputWithHistory(text, kMemberCommentMax);
  } else {
    std::strcpy(InputBuffer, member.comment);
    answer = PromptInput("[ コメント ]"_sj, kMemberCommentMax);
    std::strcpy(text, InputBuffer);
  }
  if (answer != 0) return false;
  CopyWithoutSplitting(member.comment, text, kMemberCommentMax);
  CommentsDirty = 1;
  return true;
}

}  // namespace zav
