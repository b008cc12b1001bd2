#include "dirbrowser/real_name.h"

#include <cstring>

#include "dirbrowser/file_list.h"
#include "dirbrowser/name_text.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace zav {
namespace {

// The entry's DOS name without a directory's backslash.
std::string DosNameOf(const FileEntry& entry) {
  std::string dos_name = entry.name;
  if (IsDirectory(entry) && !dos_name.empty()) dos_name.pop_back();
  return dos_name;
}

// The entry's host name (UTF-8), "" when it cannot be found.
std::string HostNameOf(const std::string& dos_name) {
  std::string path(CurrentPath, DirPartLength);
  path += dos_name;
  std::string host_path;
  if (dos::HostPath(path.c_str(), &host_path) != 0) return "";
  return host_path.substr(host_path.rfind('/') + 1);
}

}  // namespace

std::string AliasedHostName(const FileEntry& entry) {
  if (IsParentEntry(entry)) return "";
  std::string dos_name = DosNameOf(entry);
  std::string host_name = HostNameOf(dos_name);
  if (host_name.empty()) return "";
  std::string name = sjis::FromUtf8(host_name);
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

std::string StoredMemberName(const FileEntry& entry) {
  std::string dos_name = DosNameOf(entry);
  return sjis::StoredName(HostNameOf(dos_name), dos_name);
}

}  // namespace zav
