// The usage text lha shows for no arguments or an unknown command.
#pragma once

#include <string_view>

namespace lha {

std::string_view UsageText();

}  // namespace lha
