// The usage text lha shows for --help, no arguments or an unknown command.
#pragma once

#include <string_view>

namespace lha {

std::string_view UsageText();

}  // namespace lha
