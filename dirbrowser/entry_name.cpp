#include "dirbrowser/entry_name.h"

#include <cstring>
#include <string>

#include "console/kanji_text.h"
#include "dirbrowser/file_entry.h"

namespace zav {
namespace {

constexpr size_t kBaseBytes = 8;
constexpr size_t kExtensionBytes = 3;

// Bytes no 8.3 name holds, the dot aside.
bool ForbiddenInFcbName(unsigned char b) {
  return b < 0x21 || b == 0x7F ||
         std::strchr("\"*+,/:;<=>?[\\]|", b) != nullptr;
}

// Whether every one-byte character of text[0, length) is allowed, and
// no double-byte character is cut at its end.
bool AllowedBytes(const char* text, size_t length) {
  size_t i = 0;
  while (i < length) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(b)) {
      if (i + 1 >= length) return false;
      i += 2;
      continue;
    }
    if (b == '.' || ForbiddenInFcbName(b)) return false;
    ++i;
  }
  return true;
}

}  // namespace

bool IsPlainEntryName(const char* name) {
  if (name[0] == '\0' || name[0] == '.') return false;
  for (const char* p = name; *p != '\0'; p += CharLength(p)) {
    unsigned char b = static_cast<unsigned char>(*p);
    if (IsLeadByte(b)) continue;
    if (b < 0x20 || b == 0x7F || std::strchr("\\/:*?", b) != nullptr)
      return false;
  }
  return true;
}

bool MakeFcbName(const char* typed, char* name) {
  std::string text = typed;
  size_t base, extension_at;
  if (int dot = FindFirstChar(typed, '.'); dot != 0) {
    base = static_cast<size_t>(dot - 1);
    extension_at = base + 1;
  } else {
    base = text.size() < kBaseBytes ? text.size() : kBaseBytes;
    extension_at = base;
  }
  size_t extension = text.size() - extension_at;
  if (base == 0 || base > kBaseBytes || extension > kExtensionBytes ||
      !AllowedBytes(typed, base) ||
      !AllowedBytes(typed + extension_at, extension))
    return false;
  std::string result = text.substr(0, base);
  if (extension > 0) result += "." + text.substr(extension_at);
  if (result.size() >= kEntryNameSize) return false;
  std::strcpy(name, result.c_str());
  return true;
}

}  // namespace zav
