#include "archive/member_names.h"

#include <cstring>
#include <unordered_map>

#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/member_report.h"
#include "console/kanji_text.h"
#include "dirbrowser/file_list.h"
#include "platform/sjis.h"

namespace zav {
namespace {

// The path the member's header stores.
bool StoredPath(const ArchiveEntry& entry, std::string* path) {
  if ((entry.flags & kMemberPathAltered) == 0) {
    *path = entry.path;
    return true;
  }
  return StoredMemberPath(entry, path);
}

// Whether a character of the text (a one-byte character, never the second
// byte of a double-byte one) is a control byte or one of `also`.
bool HoldsCharacter(const std::string& text, const char* also) {
  for (size_t i = 0; i < text.size(); i += CharLength(text.c_str() + i)) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    if (byte < 0x20 || (CharLength(text.c_str() + i) == 1 &&
                        std::strchr(also, text[i]) != nullptr))
      return true;
  }
  return false;
}

// Whether a path standing alone on LHA's command line would be taken for
// something else: switches ("-"), a response file ("@"), no word at all
// (blanks), or a drive's path ("E:\\..."), which the program launcher
// hands over as the host path it names.
bool MistakenAlone(const std::string& path) {
  char first = path[0];
  bool letter =
      (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
  return path.find_first_not_of(' ') == std::string::npos || first == '-' ||
         first == '@' ||
         (letter && path.size() > 2 && path[1] == ':' && path[2] == '\\');
}

// The form in which LHA compares a name with a member's path: letters in
// upper case, "\" as "/", no leading separator.
std::string MatchedForm(const std::string& path) {
  std::string form = path;
  UpperCaseAscii(form.data());
  for (size_t i = 0; i < form.size(); i += CharLength(form.c_str() + i))
    if (form[i] == '\\') form[i] = '/';
  form.erase(0, form.find_first_not_of('/'));
  return form;
}

// The marked forms that another member of the archive, unmarked, shares:
// those a deletion by name would take along.
std::unordered_map<std::string, int> SharedForms(
    const std::vector<uint32_t>& members,
    const std::vector<std::string>& paths) {
  std::unordered_map<std::string, int> unmarked_left;
  for (size_t i = 0; i < members.size(); ++i)
    unmarked_left.emplace(MatchedForm(paths[i]), 0);
  for (uint32_t i = 0; i < ArchiveList.count; ++i) {
    std::string path;
    if (!StoredPath(ArchiveList[i], &path)) continue;
    auto form = unmarked_left.find(MatchedForm(path));
    if (form != unmarked_left.end()) ++form->second;
  }
  // Each member counted itself once.
  for (size_t i = 0; i < members.size(); ++i)
    --unmarked_left[MatchedForm(paths[i])];
  return unmarked_left;
}

}  // namespace

std::vector<uint32_t> CommandMembers() {
  std::vector<uint32_t> members;
  if (MarkedCount == 0) {
    members.push_back(ArchiveList.cursor);
    return members;
  }
  for (uint32_t i = 0; i < ArchiveList.shown; ++i)
    if (IsMarked(ArchiveList[i])) members.push_back(i);
  return members;
}

bool MemberArgument(const ArchiveEntry& entry, std::string* argument) {
  if (!StoredPath(entry, argument) || HoldsCharacter(*argument, "*?"))
    return false;
  if ((*argument)[0] == '/')
    (*argument)[0] = '\\';
  else if (MistakenAlone(*argument))
    argument->insert(0, 1, '\\');
  return true;
}

bool NameCommandMembers(bool deleting, std::vector<std::string>* arguments) {
  const std::vector<uint32_t> members = CommandMembers();
  std::vector<std::string> report;
  arguments->clear();
  for (uint32_t index : members) {
    std::string argument;
    if (!MemberArgument(ArchiveList[index], &argument))
      report.push_back(std::string(ArchiveList[index].path) +
                       "  : この名前では ＬＨＡ に渡せないの(;_;)"_sj);
    arguments->push_back(argument);
  }
  if (report.empty()) {
    std::unordered_map<std::string, int> shared =
        SharedForms(members, *arguments);
    for (size_t i = 0; i < members.size(); ++i)
      if (shared[MatchedForm((*arguments)[i])] > 0)
        report.push_back(
            std::string(ArchiveList[members[i]].path) +
            (deleting
                 ? "  : 大文字小文字だけ違う名前のﾌｧｲﾙまで消えてしまうの(;_;)"_sj
                 : "  : 大文字小文字だけ違う名前のﾌｧｲﾙまで解凍してしまうの(;_;)"_sj));
  }
  if (report.empty()) return true;
  ShowMemberReport(report);
  return false;
}

bool SharesPathWithAnother(uint32_t index, const std::string& argument) {
  return SharedForms({index}, {argument})[MatchedForm(argument)] > 0;
}

bool WorkFileNameOf(const ArchiveEntry& entry, std::string* name) {
  std::string path;
  if (!StoredPath(entry, &path)) return false;
  size_t last = path.rfind('/');
  *name = last == std::string::npos ? path : path.substr(last + 1);
  if (name->empty() || *name == "." || *name == ".." ||
      name->back() == '.' || name->back() == ' ')
    return false;
  return !HoldsCharacter(*name, "\\/:*?\"<>|");
}

}  // namespace zav
