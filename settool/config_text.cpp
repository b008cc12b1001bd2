#include "settool/config_text.h"

#include "platform/sjis.h"

namespace {

constexpr char kEndOfText = '\x1A';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsPlainAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

void AddPieces(std::string_view line, bool converted_whole,
               std::vector<ConfigLine>* lines) {
  do {
    std::string_view piece = line.substr(0, kConfigPieceLength);
    lines->push_back({std::string(piece), converted_whole});
    line.remove_prefix(piece.size());
  } while (!line.empty());
}

}  // namespace

std::vector<ConfigLine> SplitConfigText(std::string_view file_bytes) {
  std::string_view text = file_bytes.substr(0, file_bytes.find(kEndOfText));
  bool utf8 = !IsPlainAscii(text) && sjis::IsUtf8(text);
  if (utf8 && text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  std::vector<ConfigLine> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (end != std::string_view::npos && line.ends_with('\r'))
      line.remove_suffix(1);
    bool converted_whole = true;
    std::string shift_jis;
    if (utf8) {
      shift_jis = sjis::FromUtf8(line, &converted_whole);
      line = shift_jis;
    }
    AddPieces(line, converted_whole, &lines);
  }
  return lines;
}
