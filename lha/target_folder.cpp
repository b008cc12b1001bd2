#include "lha/target_folder.h"

#include <string_view>

#include "lha/shift_jis_text.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"

namespace lha {
namespace {

enum class Place { kFolder, kMissing, kOther };

// What is at a path, links followed: asked of the entry alone, since
// listing the folder for every member would cost a read of all its names.
Place PlaceOf(const std::string& path) {
  int attribute = dos::GetAttributes(path.empty() ? "." : path.c_str());
  if (attribute < 0) return Place::kMissing;
  return attribute & dos::kAttrDirectory ? Place::kFolder : Place::kOther;
}

bool Make(const std::string& path) {
  switch (PlaceOf(path)) {
    case Place::kFolder:
      return true;
    case Place::kOther:
      return false;
    case Place::kMissing:
      break;
  }
  return dos::MakeDirectory(path.c_str()) == 0 ||
         PlaceOf(path) == Place::kFolder;
}

}  // namespace

bool MakeFolder(const std::string& folder) {
  std::string prefix;
  bool ok = true;
  bool seen_part = false;
  ForEachCharacter(folder, [&](std::string_view c) {
    if ((c == "\\" || c == "/") && seen_part && ok) ok = Make(prefix);
    if (c != "\\" && c != "/" && c != ":") seen_part = true;
    prefix.append(c);
  });
  if (ok && seen_part && !NamesDirectory(prefix)) ok = Make(prefix);
  return ok;
}

std::string MemberFilePath(const std::string& target,
                           const std::vector<std::string>& parts) {
  std::string path = target;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) path += '\\';
    path += parts[i];
  }
  return path;
}

std::string TargetFolder(const std::string& target) {
  return target.empty() ? "." : target;
}

bool LinkInTheWay(const std::string& target,
                  const std::vector<std::string>& parts, size_t count) {
  std::string path = target;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) path += '\\';
    path += parts[i];
    if (dos::IsLink(path.c_str())) return true;
  }
  return false;
}

bool MakeMemberFolders(const std::string& target,
                       const std::vector<std::string>& parts, size_t count,
                       std::string* failure) {
  std::string folder = TargetFolder(target);
  std::vector<std::string> made;
  for (size_t i = 0; i < count; ++i) {
    made.push_back(parts[i]);
    int result = dos::MakeDirectoryBelow(folder.c_str(),
                                         MemberFilePath("", made).c_str());
    if (result == 0) continue;
    // There already: a directory is used (the parts before it were), a
    // link never.
    std::string path = MemberFilePath(target, made);
    if (result == -dos::kFileExists && !dos::IsLink(path.c_str()) &&
        PlaceOf(path) == Place::kFolder) {
      continue;
    }
    *failure = LinkInTheWay(target, made, made.size())
                   ? "a symbolic link is in the way"
               : PlaceOf(path) == Place::kOther
                   ? "a file is in the way of its directory"
                   : "its directory cannot be made";
    return false;
  }
  return true;
}

}  // namespace lha
