// Asking whether an existing file is to be replaced, on the console: the
// answer is a line typed on standard input.
#pragma once

#include <string_view>

namespace lha {

enum class Answer {
  kYes,
  kNo,
  kAll,   // this file and every later one
  kNone,  // standard input ended: nobody to answer
};

Answer AskToReplace(std::string_view shown_name);

}  // namespace lha
