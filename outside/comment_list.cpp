#include "outside/comment_list.h"

#include "outside/lha_command_lines.h"
#include "outside/work_files.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr size_t kCommentColumn = 80;

}  // namespace

void AddCommentListLine(std::string* list, std::string_view name,
                        std::string_view comment) {
  size_t start = list->size();
  list->append(name);
  if (list->size() - start < kCommentColumn)
    list->append(kCommentColumn - (list->size() - start), ' ');
  list->append(comment);
  list->append("\r\n");
}

void EndCommentList(std::string* list) {
  AddCommentListLine(list, kCommentListName, "コメント・ファイル (ZAV用)"_sj);
}

bool WriteCommentList(std::string_view list) {
  return WriteWorkFile(kCommentListName, list);
}

std::string CommentListPath() { return WorkFilePath(kCommentListName); }

void DeleteCommentList() { DeleteWorkFile(kCommentListName); }

}  // namespace zav
