// zavset: writes the settings of ZAV.CFG into zav's program file.
#include "settool/zavset.h"

int main(int argc, char**) { return RunSettingsTool(argc - 1); }
