/*
 * Turns a host stat into the DOS view of an entry. InfoOf and InfoAt differ only in where the path
 * starts, and both go through Info. That takes the entry's own stat or reuses the caller's, swaps
 * in the target's for a link, and has InfoOfStat fill the fields.
 */
#include "platform/msdos/entry_info.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/msdos/dos_time.h"
#include "platform/msdos/drives.h"

namespace dos::host {

uint8_t AttributeOfMode(unsigned mode) {
  uint8_t attribute = S_ISDIR(mode)   ? kAttrDirectory
                      : S_ISREG(mode) ? kAttrArchive
                                      : kAttrSystem;
  // A folder of mode 0555 gives 10h | 01h = 11h.
  if (!(mode & S_IWUSR)) attribute |= kAttrReadOnly;
  return attribute;
}

void InfoOfStat(const struct stat& st, const char* name, uint64_t folder_device,
                EntryInfo* info) {
  info->attribute = AttributeOfMode(st.st_mode);
  if (name[0] == '.') info->attribute |= kAttrHidden;
  info->size = 0;
  info->full_size = 0;
  if (S_ISREG(st.st_mode)) {
    info->full_size = static_cast<uint64_t>(st.st_size);
    // A file of 5 GiB gets FFFFFFFFh here and 5,368,709,120 in full_size.
    info->size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu
                                           : static_cast<uint32_t>(st.st_size);
  }
  // The flag is or-ed in, which keeps the kFindLink set by Info; flags are never cleared here, so
  // the caller must start them at 0.
  if (S_ISDIR(st.st_mode) && st.st_dev != folder_device)
    info->flags |= kFindOtherFileSystem;
  ToDosStamp(st.st_mtime, &info->time, &info->date);
  info->modified = st.st_mtime;
  info->permissions = static_cast<uint16_t>(st.st_mode & 0777);
}

namespace {

// The entry `path` names, taken relative to `at`; `name` is its host name.
bool Info(int at, const char* path, const char* name, uint64_t folder_device,
          EntryInfo* info, const struct stat* seen = nullptr) {
  *info = EntryInfo();
  struct stat st;
  if (seen != nullptr)
    st = *seen;
  else if (fstatat(at, path, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  if (S_ISLNK(st.st_mode)) {
    info->flags |= kFindLink;
    struct stat target;
    if (fstatat(at, path, &target, 0) == 0) {
      st = target;
    } else {
      // Only mode and size are replaced: lstat gives a link the length of its target path as size,
      // and the owner's write bit keeps 01h off.
      st.st_mode = S_IFREG | 0644;  // dangling: an empty file to delete
      st.st_size = 0;
    }
  }
  InfoOfStat(st, name, folder_device, info);
  return true;
}

}  // namespace

bool InfoOf(const std::string& path, const std::string& name,
            uint64_t folder_device, EntryInfo* info, const struct stat* seen) {
  return Info(AT_FDCWD, path.c_str(), name.c_str(), folder_device, info, seen);
}

bool InfoAt(int folder_fd, const char* name, uint64_t folder_device,
            EntryInfo* info) {
  return Info(folder_fd, name, name, folder_device, info);
}

}  // namespace dos::host
