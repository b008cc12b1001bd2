// Shift-JIS (code page 932) and UTF-8.
//
// Every text of the program is written in the source as UTF-8, so it stays
// readable, and used as Shift-JIS, the encoding of the PC-98 screen, of the
// files the program writes and of the names inside archives. Widths and
// column positions are counted in Shift-JIS bytes, one cell per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sjis {

// Whether the byte starts a double-byte character (81h-9Fh or E0h-FCh).
// The byte after it may be 5Ch ('\') or a letter, so every scan of
// Shift-JIS text steps over it.
inline bool IsLeadByte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Whether the byte may follow a lead byte (40h-7Eh, 80h-FCh).
inline bool IsTrailByte(uint8_t byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Converts UTF-8 to Shift-JIS. A character that code page 932 cannot hold,
// and a byte sequence that is not UTF-8, becomes '?' and sets *ok to false.
std::string FromUtf8(std::string_view utf8, bool* ok = nullptr);

// Converts Shift-JIS to UTF-8. A byte that does not form a character becomes
// U+FFFD and sets *ok to false.
std::string ToUtf8(std::string_view shift_jis, bool* ok = nullptr);

// True when the bytes are valid UTF-8 (plain ASCII included).
bool IsUtf8(std::string_view bytes);

// The name an archive member gets for a file of host name `host_name`
// (UTF-8) whose DOS name is `dos_name`: the host name in Shift-JIS when
// that can spell it and it holds nothing a member name cannot (a control
// byte, DEL, "\" outside a double-byte character), else the DOS name.
// The archiver stores files so; whatever names them as members (the
// comment list of a pack) must too.
std::string StoredName(std::string_view host_name, std::string_view dos_name);

// The standard conversions between a Shift-JIS byte pair and its JIS X 0208
// code (first byte in the high half). Neither checks its input range.
uint16_t ToJis(uint8_t lead, uint8_t trail);
void FromJis(uint16_t jis, uint8_t* lead, uint8_t* trail);

}  // namespace sjis

// "終ちゃうの？"_sj is the Shift-JIS form of the UTF-8 literal, NUL-terminated
// and valid for the whole run. Each literal is converted once. A character
// that code page 932 cannot hold is a fault in the source and aborts.
const char* operator""_sj(const char* utf8, std::size_t length);
