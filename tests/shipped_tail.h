// The tail that zav's build appends to its program file, written out byte
// by byte from its layout, for tests on both sides of the settings format:
//   the settings block, 230 bytes: the length word 196, the marker
//     "<Vantor.KEMLI's WORK>" and NUL, CR LF LF, "5.00  " and NUL, the
//     196-byte settings area with the built-in settings;
//   "<WORK2>" and two blanks;
//   the association block of the shipped associations, 135 bytes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace shipped {

inline void Put(std::string* bytes, int at, std::string_view value) {
  bytes->replace(at, value.size(), value);
}

inline void PutBytes(std::string* bytes, int at,
                     std::initializer_list<int> values) {
  for (int value : values) (*bytes)[at++] = static_cast<char>(value);
}

inline std::string Word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The built-in settings, by offset in the settings area.
inline std::string SettingsArea() {
  std::string area(196, '\0');
  Put(&area, 0, "type");                   // PAGER
  Put(&area, 33, "vz");                    // EDITOR
  PutBytes(&area, 66, {1, 0, 1, '2', 2});  // MKY_MV QQUIT END_MES H_LEV POP_WK
  // ENCHAR H_KAN CRT_KO HIST (71-74) are 0.
  PutBytes(&area, 75, {'>', 0, ' ', 0, '>', 0, '<', 0, 0x0F, 0});  // marks
  PutBytes(&area, 85, {2, 4, 1});  // MODE SEL_SORT SEL_DIR
  // DIR_PACK LZH_NAME (88, 89) are 0.
  PutBytes(&area, 90, {1, 1});  // LZH_SORT LZH_DIR
  // PK_DISP ESC_RET (92, 93) are 0.
  PutBytes(&area, 94, {1, 2, 3, 4, 5});
  PutBytes(&area, 99,  // COLOR_00 to COLOR_30
           {0x06, 0x81, 0xE1, 0xA1, 0xE1, 0xE1, 0xA9, 0xE1, 0xA1, 0xC1, 0x81,
            0x04, 0xA1, 0xC1, 0xE1, 0xC5, 0xA5, 0x00, 0x81, 0xA1, 0xE1, 0xC5,
            0x00, 0xA1, 0x81, 0xE5, 0xC1, 0x00, 0x00, 0x00, 0x00});
  PutBytes(&area, 131, {1});  // DRV_CR; DRV_SV, LZH_RA, FEP_CTRL are 0
  return area;
}

inline std::string SettingsBlock(const std::string& area = SettingsArea(),
                                 const std::string& version = "5.00  ") {
  std::string block = Word(196);
  block += std::string("<Vantor.KEMLI's WORK>\0\r\n\n", 25);
  block += version;
  block += '\0';
  return block + area;
}

inline constexpr std::string_view kWork2 = "<WORK2>  ";

// One 14-byte association record: extension, count, command offsets.
inline std::string Record(std::string_view extension,
                          std::initializer_list<int> offsets) {
  std::string record(extension);
  record.resize(3, '\0');
  record += static_cast<char>(offsets.size());
  for (int offset : offsets) record += Word(offset);
  record.resize(14, '\0');
  return record;
}

// The association block of the command strings (after N and R) and records.
inline std::string AssocBlock(std::string_view strings,
                              std::initializer_list<std::string> records) {
  std::string block = Word(static_cast<int>(records.size())) +
                      Word(4 + static_cast<int>(strings.size()));
  block += strings;
  for (const std::string& record : records) block += record;
  return block + Word(static_cast<int>(block.size()) + 2);
}

// COM "!", EXE "!", MAG "mag" "magd" "mag -k -lv50", Q4 "hsx",
// JPG "griffon", LZH "zav -n".
inline std::string AssocBlock() {
  return AssocBlock(
      std::string_view("!\0!\0mag\0magd\0mag -k -lv50\0hsx\0griffon\0zav -n\0",
                       45),
      {Record("COM", {4}), Record("EXE", {6}), Record("MAG", {8, 12, 17}),
       Record("Q4", {30}), Record("JPG", {34}), Record("LZH", {42})});
}

inline std::string Tail() {
  return SettingsBlock() + std::string(kWork2) + AssocBlock();
}

}  // namespace shipped
