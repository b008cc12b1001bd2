// The tail appended to the program file after its executable image:
//
//   1. the 230-byte SettingsBlock image
//   2. "<WORK2>" and two spaces (read by neither program, but inside the
//      window the settings tool rewrites)
//   3. the AssocTable, whose last word is its own length L
//
// The shipped tail is built from kBuiltInSettings and the shipped
// associations, so the program file and the program's built-in block
// cannot disagree.
#pragma once

#include <string>
#include <vector>

namespace zav {

struct AssocDefinition {
  std::string extension;              // up to 3 bytes
  std::vector<std::string> commands;  // 1 to 5
};

// COM, EXE -> "!"; MAG -> "mag", "magd", "mag -k -lv50"; Q4 -> "hsx";
// JPG -> "griffon"; LZH -> "zav -n".
const std::vector<AssocDefinition>& ShippedAssociations();

// The association block for the definitions, in the order given.
std::string BuildAssocTable(const std::vector<AssocDefinition>& definitions);

// The whole tail: settings image, "<WORK2>  ", association block.
std::string BuildProgramTail(const std::string& settings_image,
                             const std::string& assoc_table);
std::string ShippedProgramTail();

}  // namespace zav
