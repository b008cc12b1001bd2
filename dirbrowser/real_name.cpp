#include "dirbrowser/real_name.h"

#include <cstring>

#include "dirbrowser/file_list.h"
#include "dirbrowser/name_text.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace zav {

std::string AliasedHostName(const FileEntry& entry) {
  if (IsParentEntry(entry)) return "";
  std::string dos_name = entry.name;
  if (IsDirectory(entry) && !dos_name.empty()) dos_name.pop_back();
  std::string path(CurrentPath, DirPartLength);
  path += dos_name;
  std::string host_path;
  if (dos::HostPath(path.c_str(), &host_path) != 0) return "";
  std::string name = sjis::FromUtf8(host_path.substr(host_path.rfind('/') + 1));
  std::string upper = name;
  UpperCaseAscii(upper.data());
  if (upper == dos_name) return "";
  for (size_t i = 0; i < name.size(); ++i) {
    if (sjis::IsLeadByte(static_cast<uint8_t>(name[i])))
      ++i;  // its trail byte is never a control byte
    else if (static_cast<uint8_t>(name[i]) < 0x20)
      name[i] = '?';  // shown, not drawn as a line
  }
  return name;
}

}  // namespace zav
