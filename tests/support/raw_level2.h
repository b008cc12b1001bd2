// A level-2 LZH member made byte by byte, for extended headers the writer
// of this project does not write (the Unicode names, 44h and 45h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zav_test {

struct RawExtended {
  uint8_t type;
  std::string data;
};

// A -lh0- member holding `data` (or a -lhd- member when `directory`),
// dated `unix_time`, from MS-DOS, with the extended headers given and no
// header CRC. `crc` is the data's CRC-16.
inline std::string RawLevel2Member(const std::vector<RawExtended>& extended,
                                   const std::string& data, uint16_t crc,
                                   bool directory = false,
                                   uint32_t unix_time = 1262304000) {
  auto put16 = [](std::string* out, uint32_t value) {
    out->push_back(static_cast<char>(value & 0xFF));
    out->push_back(static_cast<char>(value >> 8 & 0xFF));
  };
  auto put32 = [&](std::string* out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
  };
  std::string header(2, '\0');  // the total length, below
  header += directory ? "-lhd-" : "-lh0-";
  put32(&header, static_cast<uint32_t>(data.size()));
  put32(&header, static_cast<uint32_t>(data.size()));
  put32(&header, unix_time);
  header += directory ? '\x10' : '\x20';
  header += '\x02';
  put16(&header, crc);
  header += 'M';
  for (const RawExtended& ext : extended) {
    put16(&header, static_cast<uint32_t>(ext.data.size() + 3));
    header += static_cast<char>(ext.type);
    header += ext.data;
  }
  put16(&header, 0);
  if ((header.size() & 0xFF) == 0) header += '\0';  // never a 0 first byte
  header[0] = static_cast<char>(header.size() & 0xFF);
  header[1] = static_cast<char>(header.size() >> 8);
  return header + data;
}

// The UTF-16LE bytes of `text` (in 45h, u'\uFFFF' ends each directory
// component).
inline std::string Utf16(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  return out;
}

}  // namespace zav_test
