#include "lha/command_line.h"

#include <cctype>
#include <string_view>

#include "lha/response_file.h"
#include "lha/shift_jis_text.h"
#include "platform/msdos/host_words.h"

namespace lha {
namespace {

constexpr std::string_view kCommands = "aumfexdlvt";

bool IsBlank(std::string_view word) {
  return word.find_first_not_of(' ') == std::string_view::npos && !word.empty();
}

bool IsSwitchWord(std::string_view word) {
  return word.size() >= 2 && word[0] == '-';
}

// The word as messages show it (Shift-JIS, "?" for what it cannot hold).
std::string Spelled(std::string_view word) {
  std::string spelled;
  dos::DosTextOf(word, &spelled);
  return spelled;
}

// Why a word that names a place has no DOS form: its folder lies on no
// drive, or `missing` (it names nothing).
std::string Unreachable(std::string_view missing, std::string_view word) {
  if (dos::LiesOnNoDrive(word)) {
    return Spelled(word) +
           ": on no drive (ZAV_DRIVES maps no drive to a folder above it)";
  }
  return std::string(missing) + Spelled(word);
}

// A name word: a file path for the pack commands, a member name otherwise.
std::string AddName(std::string_view word, bool is_path,
                    std::vector<std::string>* names) {
  std::string name;
  bool ok = is_path ? dos::DosWordOf(word, &name) : dos::DosTextOf(word, &name);
  if (!ok) {
    return is_path ? Unreachable("no such file: ", word)
                   : "no Shift-JIS form for the name " + Spelled(word);
  }
  names->push_back(name);
  return "";
}

std::string AddResponseFile(std::string_view path_word,
                            std::vector<std::string>* names) {
  std::string path;
  if (path_word.empty() || !dos::DosWordOf(path_word, &path)) {
    return Unreachable("response file not found: @", path_word);
  }
  if (ReadResponseFile(path, names) != 0) {
    return "cannot read the response file " + path;
  }
  return "";
}

}  // namespace

bool IsPackCommand(char command) {
  return command == 'a' || command == 'u' || command == 'm' || command == 'f';
}

std::string ParseCommandLine(const std::vector<std::string>& words,
                             CommandLine* out) {
  *out = CommandLine();
  if (words.empty() || words[0].size() != 1) return "usage";
  char command =
      static_cast<char>(std::tolower(static_cast<unsigned char>(words[0][0])));
  if (kCommands.find(command) == std::string_view::npos) return "usage";
  out->command = command;
  bool paths = IsPackCommand(command);
  bool archive_seen = false, directory_possible = false;
  for (size_t i = 1; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word.empty() || IsBlank(word)) {
      directory_possible = false;
      continue;
    }
    if (IsSwitchWord(word)) {
      std::string error;
      if (!ParseSwitches(word, &out->switches, &error)) return error;
      continue;
    }
    if (!archive_seen) {
      out->archive_as_given = Spelled(word);
      if (!dos::DosWordOf(word, &out->archive)) {
        return Unreachable("archive not found: ", word);
      }
      archive_seen = directory_possible = true;
      continue;
    }
    if (directory_possible && word[0] != '@' && NamesDirectory(Spelled(word))) {
      directory_possible = false;
      if (!dos::DosWordOf(word, &out->directory)) {
        return Unreachable("directory not found: ", word);
      }
      continue;
    }
    directory_possible = false;
    out->names_given = true;
    std::string error = word[0] == '@'
                            ? AddResponseFile(word.substr(1), &out->names)
                            : AddName(word, paths, &out->names);
    if (!error.empty()) return error;
  }
  if (!archive_seen) return "no archive named";
  return "";
}

}  // namespace lha
