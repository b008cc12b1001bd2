// The compression ratio as lha shows it: packed size per original size in
// per cent with one decimal, right-aligned in six characters (" 52.3%",
// "100.0%"); an empty member shows "  0.0%", a ratio of 1000 % or more
// "999.9%".
#pragma once

#include <cstdint>
#include <string>

namespace lha {

std::string RatioText(uint64_t packed, uint64_t original);

}  // namespace lha
