#include "dirbrowser/edit_comment.h"

#include <cstring>

#include "console/history.h"
#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/file_list.h"
#include "platform/sjis.h"

namespace zav {
namespace {

// The comment's place in a one-column entry: mark, name, size, date with
// seconds and four blanks before it.
constexpr int kCommentScreenColumn = 45;

}  // namespace

void EditComment(int index) {
  FileEntry& entry = FileList[index];
  if (IsDirectory(entry)) return;
  char text[kCommentSize];
  int answer;
  if (Columns() == 1) {
    std::strcpy(text, entry.comment);
    MoveTextCursor(kCommentScreenColumn, kFirstListRow + index % ListRows);
    answer = InputWithHistory(text, kCommentMaxText);
  } else {
    std::strcpy(InputBuffer, entry.comment);
    answer = PromptInput("[ コメント ]"_sj, kCommentMaxText);
    CopyWithoutSplitting(text, InputBuffer, kCommentMaxText);
  }
  if (answer == 0) {
    std::strcpy(entry.comment, text);
    CommentsDirty = 1;
  }
  DrawFileEntry(index, true);
}

}  // namespace zav
