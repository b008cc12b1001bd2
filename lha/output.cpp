#include "lha/output.h"

#include "lha/shift_jis_text.h"
#include "platform/msdos/standard_output.h"

namespace lha {
namespace {

constexpr size_t kFlushAt = 64 * 1024;

int quiet_level = 0;
std::string pending;

}  // namespace

bool Says(Say kind) {
  switch (kind) {
    case Say::kHeading:
      return quiet_level == 0;
    case Say::kMember:
      return quiet_level <= 1;
    case Say::kError:
      return true;
  }
  return true;
}

void SetQuietLevel(int level) { quiet_level = level; }

void Print(Say kind, std::string_view text) {
  if (!Says(kind)) return;
  pending.append(text);
  if (pending.size() >= kFlushAt) FlushOutput();
}

void MemberLine(Say kind, std::string_view label, std::string_view text) {
  std::string line = "  ";
  line.append(label);
  if (line.size() < 18) line.append(18 - line.size(), ' ');
  line.append(text);
  line += '\n';
  Print(kind, line);
}

void FlushOutput() {
  if (pending.empty()) return;
  dos::WriteStandardOutput(pending);
  pending.clear();
}

std::string Shown(std::string_view name) {
  bool plain = true;
  for (char c : name) plain &= c >= 0x20 && c < 0x7F;
  if (plain) return std::string(name);
  std::string out;
  out.reserve(name.size());
  ForEachCharacter(name, [&](std::string_view character) {
    uint8_t byte = static_cast<uint8_t>(character[0]);
    if (character.size() == 2) {
      out.append(character);
    } else if (byte < 0x20 || byte == 0x7F) {
      out += '^';
      out += static_cast<char>(byte ^ 0x40);
    } else if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD ||
               IsLeadByte(byte)) {
      out += '?';
    } else {
      out += static_cast<char>(byte);
    }
  });
  return out;
}

}  // namespace lha
