#include "dirbrowser/path_spec.h"

#include <cstring>
#include <string>
#include <vector>

#include "console/kanji_text.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"

namespace zav {
namespace {

// The parts of a path below its root, split at backslashes (never at a
// second byte); a path ending in a backslash ends with an empty part.
std::vector<std::string> SplitParts(const std::string& path) {
  std::vector<std::string> parts(1);
  const char* text = path.c_str();
  for (size_t n; (n = CharLength(text)) != 0; text += n) {
    if (n == 1 && *text == '\\')
      parts.emplace_back();
    else
      parts.back().append(text, n);
  }
  return parts;
}

// The directory part of the parts with "." and ".." applied, each followed
// by a backslash, and the file part; a last part "." or ".." names a
// directory, whose file part is empty.
std::string Resolved(const std::vector<std::string>& parts,
                     std::string* file_part) {
  std::vector<std::string> directories;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool last = i + 1 == parts.size();
    if (part == "..") {
      if (!directories.empty()) directories.pop_back();
    } else if (part != "." && !last && !part.empty()) {
      directories.push_back(part);
    } else if (last && part != ".") {
      *file_part = part;
    }
  }
  std::string text;
  for (const std::string& directory : directories) text += directory + '\\';
  return text;
}

}  // namespace

int MakePathSpec(const char* path, char* spec) {
  char letter;
  if (path[0] != '\0' && path[1] == ':') {
    letter = path[0];
    path += 2;
  } else {
    letter = static_cast<char>('A' + dos::GetCurrentDrive());
  }
  spec[0] = letter;
  spec[1] = ':';
  spec[2] = '\0';
  // The drive must answer whether the path is relative or not.
  std::string current;
  if (letter < 'A' || letter > 'Z' ||
      dos::GetCurrentDirectory(letter - 0x40, &current) != 0)
    return 0;

  std::string rest = path;
  for (size_t at = 0; at < rest.size(); at += CharLength(rest.c_str() + at))
    if (rest[at] == '/') rest[at] = '\\';
  std::string below_root;
  if (!rest.empty() && rest[0] == '\\')
    below_root = rest.substr(1);
  else
    below_root = current.empty() ? rest : current + '\\' + rest;

  std::string file_part;
  std::string result =
      std::string(spec) + '\\' + Resolved(SplitParts(below_root), &file_part);
  result += file_part.empty() ? "*.*" : file_part;
  if (result.size() >= kCurrentPathSize) return kPathTooLong;
  std::memcpy(spec, result.c_str(), result.size() + 1);
  return FindLastChar(spec, '\\');
}

int EnterListedDirectory() {
  char directory[kCurrentPathSize];
  int length = DirPartLength > 3 ? DirPartLength - 1 : 3;
  std::memcpy(directory, CurrentPath, length);
  directory[length] = '\0';
  dos::SetCurrentDrive(CurrentPath[0] - 'A');
  int result = dos::ChangeDirectory(directory);
  return result < 0 ? result : 0;
}

}  // namespace zav
