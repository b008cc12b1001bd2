#include "settool/zavset.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/msdos/host_options.h"
#include "platform/msdos/standard_output.h"
#include "platform/sjis.h"
#include "settool/assoc_table.h"
#include "settool/config_text.h"
#include "settool/program_rewrite.h"
#include "settool/program_tail.h"
#include "settool/settings_line.h"
#include "settool/visible_text.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

constexpr std::string_view kUsageText =
    R"(zavset - writes the settings of ZAV.CFG into zav's program file

usage: zavset          (in the folder that holds zav and ZAV.CFG)
       zavset --help | --version

zavset reads ZAV.CFG (UTF-8 or Shift-JIS, any case of the name) in the
current folder and rewrites the settings and the extension associations
at the end of the program file there (zav, or ZAV.EXE in any case).
Settings the file does not name keep their values; the associations are
rebuilt from the file alone. Nothing is written unless every line is
valid: each wrong line is listed after "◇ＣＦＧエラー：". The program file
is replaced only when the new one is complete.
The example file settool/ZAV.CFG of the sources explains every key.

Exit status: 0 the program file was rewritten, 1 nothing was written.
)";

void Say(std::string_view shift_jis) { dos::WriteStandardOutput(shift_jis); }

int CannotOpenProgram() {
  Say("ＺＡＶ．ＥＸＥをオープン出来ませんでした。\r\n"
      "（ZAV.EXE のあるディレクトリで起動してください。）\n"_sj);
  return kFailure;
}

int ProgramDamaged() {
  Say("ＺＡＶが異常です。\n"_sj);
  return kFailure;
}

// zav's program file in the current directory, as the Linux build names it
// (zav) or as MS-DOS does (ZAV.EXE), found without regard to case. Answers
// the handle and sets *name to the name it was found under.
int OpenProgramFile(const char** name) {
  int handle = -dos::kFileNotFound;
  for (const char* candidate : {"ZAV", "ZAV.EXE"}) {
    handle = dos::Open(candidate, dos::kReadOnly);
    if (handle >= 0) {
      *name = candidate;
      break;
    }
  }
  return handle;
}

// The 250 bytes in front of the association block, and where they start.
struct ProgramTail {
  int64_t window_start = 0;
  std::string window;
  SettingsPlace place{};
};

bool ReadProgramTail(int program, ProgramTail* tail) {
  uint8_t length[2];
  if (dos::Seek(program, -2, dos::kFromEnd) < 0 ||
      dos::Read(program, length, 2) != 2)
    return false;
  int assoc_length = length[0] | length[1] << 8;
  tail->window_start =
      dos::Seek(program, -(kTailWindowLength + assoc_length), dos::kFromEnd);
  if (tail->window_start < 0) return false;
  tail->window.resize(kTailWindowLength);
  if (dos::Read(program, tail->window.data(), kTailWindowLength) !=
      kTailWindowLength)
    return false;
  return FindSettingsPlace(tail->window, &tail->place);
}

bool ReadWholeFile(const char* name, std::string* bytes) {
  int handle = dos::Open(name, dos::kReadOnly);
  if (handle < 0) return false;
  char buffer[4096];
  long got;
  while ((got = dos::Read(handle, buffer, sizeof buffer)) > 0)
    bytes->append(buffer, static_cast<size_t>(got));
  dos::Close(handle);
  return got == 0;
}

bool ApplyLine(const ConfigLine& line, uint8_t* settings, AssocTable* table) {
  // A character lost in conversion, or a NUL byte, would make the line mean
  // something other than what it shows.
  if (!line.converted_whole || line.text.find('\0') != std::string::npos)
    return false;
  const SettingsKey* key = FindSettingsKey(line.text);
  return key ? ApplySettingLine(line.text, *key, settings)
             : AddAssociationLine(line.text, table);
}

// Applies ZAV.CFG to the settings area and the association table; reports
// each invalid line and answers how many there were.
int ApplyConfig(std::string_view config, uint8_t* settings, AssocTable* table) {
  int errors = 0;
  for (const ConfigLine& line : SplitConfigText(config)) {
    if (line.text.empty() || line.text[0] == ';') continue;
    if (!ApplyLine(line, settings, table)) {
      Say("\n\r◇ＣＦＧエラー："_sj);
      Say(VisibleText(line.text));
      ++errors;
      continue;
    }
    if (AssocLimitReached(*table)) break;
  }
  return errors;
}

int CannotRewrite(int error) {
  Say("\rＺＡＶ．ＥＸＥを書換え出来ませんでした。\n"_sj);
  if (error == -dos::kAccessDenied)
    Say("（書込みが許されていません。ZAV.EXE は元のままです。）\n"_sj);
  else
    Say("（ディスクに書込めません。ZAV.EXE は元のままです。）\n"_sj);
  return kFailure;
}

int ApplyToProgram(int program, const char* program_name) {
  ProgramTail tail;
  if (!ReadProgramTail(program, &tail)) return ProgramDamaged();
  std::string_view version = VersionText(tail.window, tail.place);
  Say("\n\n【 ＺＡｖ Ｋｉｔｅ 】　Version "_sj);
  Say(VisibleText(version));
  Say("\n\r\n      上記のバージョンを認識しました。\n"_sj);
  if (!IsKnownVersion(version)) {
    Say("\n\r対応バージョンでは、ありません。\n\n"_sj);
    return kFailure;
  }

  std::string config;
  if (!ReadWholeFile("ZAV.CFG", &config)) {
    Say("ＺＡＶ．ＣＦＧをオープン出来ませんでした。\n"_sj);
    return kFailure;
  }
  uint8_t* settings =
      reinterpret_cast<uint8_t*>(tail.window.data()) + tail.place.settings;
  AssocTable table;
  if (ApplyConfig(config, settings, &table) > 0) {
    Say("\n\r\n\r ＺＡＶ．ＥＸＥの更新を中断しました。\n\r"_sj);
    return kFailure;
  }

  Say("\n\rＺＡＶ．ＥＸＥを書換え中です。"_sj);
  int result = RewriteProgramFile(program_name, program, tail.window_start,
                                  tail.window, AssocBlockBytes(table));
  if (result < 0) return CannotRewrite(result);
  Say("\rＺＡＶ．ＥＸＥを書換えました。\n"_sj);
  return kSuccess;
}

}  // namespace

int RunSettingsTool(const std::vector<std::string_view>& arguments) {
  int answered =
      dos::AnswerHostOptions("zavset", arguments, kUsageText, kFailure);
  if (answered >= 0) return answered;
  if (!arguments.empty()) {
    // Only the program file beside it and ZAV.CFG are read, whatever is
    // named: say so rather than that the program file cannot be opened.
    std::string line = "zavset: it takes no arguments, and was given \"" +
                       VisibleText(arguments.front()) +
                       "\" (zavset --help tells more)\n";
    std::fputs(line.c_str(), stderr);
    return kFailure;
  }
  const char* program_name = nullptr;
  int program = OpenProgramFile(&program_name);
  if (program < 0) return CannotOpenProgram();
  int result = ApplyToProgram(program, program_name);
  dos::Close(program);
  return result;
}
