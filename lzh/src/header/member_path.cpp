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

void AppendUtf8(uint32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | code >> 6));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | code >> 12));
    out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | code >> 18));
    out->push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Appends UTF-16LE text up to a NUL, separators (in a directory) as "/".
void AppendUtf16(std::span<const uint8_t> text, bool directory,
                 std::string* out) {
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    uint32_t unit = text[i] | text[i + 1] << 8;
    if (unit == 0) return;
    if (directory && (unit == 0xFFFF || unit == '\\' || unit == '/')) {
      out->push_back('/');
      continue;
    }
    uint32_t code = unit;
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < text.size()) {
      uint32_t low = text[i + 2] | text[i + 3] << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;  // lone surrogate
    AppendUtf8(code, out);
  }
}

}  // namespace

std::string JoinUnicodePath(std::span<const uint8_t> directory,
                            std::span<const uint8_t> name) {
  std::string path;
  AppendUtf16(directory, true, &path);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  AppendUtf16(name, false, &path);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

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
