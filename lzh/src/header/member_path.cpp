#include "lzh/src/header/member_path.h"

#include <cstdint>

namespace lzh::internal {
namespace {

bool IsShiftJisLead(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsShiftJisTrail(uint8_t byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

std::string_view CutAtNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// Appends `stored` to `out` with every separator turned into "/" (the
// bytes appended whole, then the separators changed in place).
void AppendWithSlashes(std::string_view stored, std::string* out) {
  size_t from = out->size();
  out->append(stored);
  char* bytes = out->data() + from;
  for (size_t i = 0; i < stored.size(); ++i) {
    uint8_t byte = static_cast<uint8_t>(bytes[i]);
    if (IsShiftJisLead(byte) && i + 1 < stored.size() &&
        IsShiftJisTrail(static_cast<uint8_t>(bytes[i + 1]))) {
      ++i;
    } else if (byte == 0xFF || byte == '\\') {
      bytes[i] = '/';
    }
  }
}

}  // namespace

std::string JoinStoredPath(std::string_view directory, std::string_view name,
                           bool* ended_in_separator) {
  std::string path;
  AppendWithSlashes(CutAtNul(directory), &path);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  AppendWithSlashes(CutAtNul(name), &path);
  *ended_in_separator = !path.empty() && path.back() == '/';
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

void SplitPath(std::string_view path, bool whole_path_is_directory,
               char separator, std::string* directory, std::string* name) {
  std::string_view directory_part;
  std::string_view name_part = path;
  size_t slash = path.rfind('/');
  if (whole_path_is_directory) {
    directory_part = path;
    name_part = {};
  } else if (slash != std::string_view::npos) {
    directory_part = path.substr(0, slash);
    name_part = path.substr(slash + 1);
  }
  directory->clear();
  while (!directory_part.empty()) {
    size_t next = directory_part.find('/');
    std::string_view component = directory_part.substr(0, next);
    if (!component.empty()) {
      directory->append(component);
      directory->push_back(separator);
    }
    if (next == std::string_view::npos) break;
    directory_part.remove_prefix(next + 1);
  }
  *name = std::string(name_part);
}

}  // namespace lzh::internal
