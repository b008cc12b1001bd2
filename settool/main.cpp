// zavset: writes the settings of ZAV.CFG into zav's program file.
#include <string_view>
#include <vector>

#include "settool/zavset.h"

int main(int argc, char** argv) {
  return RunSettingsTool(std::vector<std::string_view>(argv + 1, argv + argc));
}
