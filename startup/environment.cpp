#include "startup/environment.h"

#include <cstring>
#include <optional>
#include <string>

#include "console/kanji_text.h"
#include "outside/lha_command_lines.h"
#include "platform/msdos/host_words.h"
#include "platform/msdos/system.h"
#include "startup/settings_block.h"

namespace zav {

char PagerCommand[kCommandSize];
char EditorCommand[kCommandSize];
char WorkDirSpec[kWorkDirSpecSize] = "@";
char* const WorkDir = WorkDirSpec + 1;
size_t WorkDirSpecLength = 1;
char LhaSwitchesAll[11] = "-xr2a1h2z2";
char LhaSwitchesMarked[8] = "-a1h2z2";

namespace {

// The environment value, or the setting when the variable is absent. The
// setting's field is read only up to its own end, NUL or not.
void CommandFrom(const char* variable, const char (&setting)[33],
                 char out[kCommandSize]) {
  char own[sizeof setting + 1] = {};
  std::memcpy(own, setting, sizeof setting);
  std::optional<std::string> value = dos::GetEnvironment(variable);
  CopyWithoutSplitting(out, value ? value->c_str() : own, kCommandSize - 1);
}

// The work directory named by "ZAV" or "TMP": DOS text as it stands, a host
// path ("/tmp", as Linux users set TMP) as the DOS path of that folder. A
// host path on no drive cannot be reached: the private folder serves then.
std::optional<std::string> WorkDirFromEnvironment() {
  std::optional<std::string> work = dos::GetEnvironment("ZAV");
  if (!work) work = dos::GetEnvironment("TMP");
  if (!work || work->empty() || (*work)[0] != '/') return work;
  std::string dos_path;
  if (!dos::DosWordOf(*work, &dos_path)) return std::nullopt;
  return dos_path;
}

}  // namespace

void SetWorkDir(const char* value) {
  WorkDirSpec[0] = '@';
  WorkDirSpec[1] = '\0';
  WorkDirSpecLength = 1;
  if (value == nullptr || *value == '\0') return;
  size_t length = std::strlen(value);
  // Room for "@", a backslash and a file name behind the directory; a
  // longer value could only be cut into a different directory.
  if (1 + length + 1 + kWorkDirRoom > kWorkDirSpecSize) return;
  std::memcpy(WorkDir, value, length + 1);
  if (FindLastChar(WorkDir, '\\') != static_cast<int>(length)) {
    WorkDir[length++] = '\\';
    WorkDir[length] = '\0';
  }
  WorkDirSpecLength = 1 + length;
}

void DeriveEnvironment() {
  CommandFrom("PAGER", Settings.PAGER, PagerCommand);
  CommandFrom("EDITOR", Settings.EDITOR, EditorCommand);
  // Without TZ, MS-DOS's run-time library knew no zone, so Japan time is the
  // default; a host with a zone of its own keeps it, so that file times
  // agree with every other program on it.
  if (!dos::GetEnvironment("TZ") && !dos::HostHasTimeZone())
    dos::SetEnvironment("TZ", "JST-9");
  std::optional<std::string> work = WorkDirFromEnvironment();
  if (!work) work = dos::DefaultWorkDirectory();  // a private folder
  SetWorkDir(work->c_str());
  std::strcpy(LhaSwitchesAll, LhaSwitchesAllFor(Settings.H_LEV).c_str());
  std::strcpy(LhaSwitchesMarked, LhaSwitchesMarkedFor(Settings.H_LEV).c_str());
}

}  // namespace zav
