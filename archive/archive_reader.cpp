#include "archive/archive_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "archive/archive_comments.h"
#include "archive/archive_list.h"
#include "archive/member_path.h"
#include "archive/stamp_text.h"
#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dirbrowser/file_list.h"
#include "lzh/header.h"
#include "platform/msdos/files.h"
#include "platform/msdos/system.h"
#include "platform/pc98/display.h"
#include "startup/main_loop.h"

namespace zav {
namespace {

constexpr size_t kFixedPart = 21;
constexpr int kUnsupportedLayout = 1;  // " この書庫形式は、未ｻﾎﾟｰﾄです｡(^^; "
constexpr int kSortingNames = 9;       // " ＊  ファイル名の整理中  ＊ ..."
constexpr uint32_t kFirstBlockRecords = 1024;

// The archive file read through a window of its bytes: most headers of an
// archive of small members lie in one read.
struct ArchiveFile {
  static constexpr size_t kWindow = 64 * 1024;

  int handle = -1;
  uint64_t size = 0;
  std::vector<uint8_t> window = std::vector<uint8_t>(kWindow);
  uint64_t window_start = 0;
  size_t window_length = 0;

  // Up to `length` (at most kWindow) bytes from `offset` on; fewer at the
  // end of the file or after a read error.
  std::span<const uint8_t> At(uint64_t offset, size_t length) {
    uint64_t end = window_start + window_length;
    bool covered = offset >= window_start && offset <= end &&
                   (offset + length <= end || end == size);
    if (!covered) {
      window_start = offset;
      window_length = 0;
      if (dos::Seek(handle, static_cast<int64_t>(offset), dos::kFromStart) < 0)
        return {};
      long got = dos::Read(handle, window.data(), kWindow);
      window_length = got > 0 ? static_cast<size_t>(got) : 0;
    }
    size_t from = static_cast<size_t>(offset - window_start);
    return std::span<const uint8_t>(window).subspan(
        from, std::min(length, window_length - from));
  }
};

// The stored path of a parsed header, with '/' separators: the directory
// of levels 1 and 2 (given its last separator when it lacks one), then the
// name, each up to a NUL; the name of levels 0 and 1, which stand in the
// same base-header field, may hold a whole path with '\'. Sets
// *directory_length to the position after the last '/' and answers the
// number of separators.
int JoinPath(const lzh::MemberHeader& header, std::string* path,
             size_t* directory_length) {
  auto up_to_nul = [](const std::string& text) {
    return text.substr(0, text.find('\0'));
  };
  *path = up_to_nul(header.directory);
  if (!path->empty()) {
    uint8_t last = static_cast<uint8_t>(path->back());
    if (last != 0xFF && last != '/' && last != '\\') path->push_back('\xFF');
  }
  size_t name_at = path->size();
  *path += up_to_nul(header.name);
  if (header.level <= 1)
    NormaliseLevel0Name(path->data() + name_at,
                        static_cast<int>(path->size() - name_at));
  int separators = CountSeparators(path->data(), false);
  size_t slash = path->rfind('/');
  *directory_length = slash == std::string::npos ? 0 : slash + 1;
  return separators;
}

// Control bytes of a name are shown as '_': none may reach a screen or the
// list file raw, and the bytes 01h-10h stand for separators while sorting.
bool ReplaceControlBytes(std::string* path) {
  bool replaced = false;
  for (char& c : *path) {
    if (static_cast<uint8_t>(c) < 0x20) {
      c = '_';
      replaced = true;
    }
  }
  return replaced;
}

// Cuts a path of more than 80 bytes so that the cut shows: the directory
// part shortened and ended with ".../" in front of the whole file name,
// or, when the name alone leaves no room, ".../" (inside a directory) and
// the name cut and ended with "...". No double-byte character is split.
void CutLongPath(std::string* path, size_t* directory_length) {
  const char* name = path->c_str() + *directory_length;
  size_t name_length = path->size() - *directory_length;
  std::string cut;
  if (name_length + 4 <= static_cast<size_t>(kMemberPathMax)) {
    size_t room = kMemberPathMax - name_length - 4;
    cut.assign(*path, 0, FitWithoutSplitting(path->c_str(), room, room));
    cut += ".../";
    *directory_length = cut.size();
    cut += name;
  } else {
    if (*directory_length != 0) cut = ".../";
    *directory_length = cut.size();
    size_t room = kMemberPathMax - cut.size() - 3;
    cut.append(name, FitWithoutSplitting(name, name_length, room));
    cut += "...";
  }
  *path = cut;
}

// infoText: the ratio packed x 1000 / original, right-aligned in four
// places with a '.' put before its last digit ("523" is " 52.3%", "5" is
// "   .5%"; an empty member is "  0.0%"), a blank, then the 14 characters
// of the stamp. A ratio of 1000% or more, which the four places cannot
// hold, is shown in whole per cent ("12345%", "*****%" past 99999%).
void FormatInfoText(uint32_t original, uint32_t packed, char* info) {
  char ratio[16];
  uint64_t permille = original == 0 ? 0 : uint64_t{packed} * 1000 / original;
  if (original == 0) {
    std::memcpy(ratio, "  0.0% ", kRatioLength + 1);
  } else if (permille < 10000) {
    char places[8];
    std::snprintf(places, sizeof places, "%4u",
                  static_cast<unsigned>(permille));
    std::snprintf(ratio, sizeof ratio, "%.3s.%c%% ", places, places[3]);
  } else if (permille / 10 <= 99999) {
    std::snprintf(ratio, sizeof ratio, "%5u%% ",
                  static_cast<unsigned>(permille / 10));
  } else {
    std::memcpy(ratio, "*****% ", kRatioLength + 1);
  }
  std::memcpy(info, ratio, kRatioLength);
  std::memcpy(info + kRatioLength, StampText + 1, 14);
  info[kRatioLength + 14] = '\0';
}

void FormatStamp(const lzh::MemberHeader& header) {
  if (header.level == 2) {
    FormatCalendarStamp(dos::LocalTime(header.unix_time.value_or(0)));
  } else {
    uint32_t stamp = header.dos_time.value_or(0);
    FormatDosStamp(static_cast<uint16_t>(stamp), static_cast<uint16_t>(stamp >> 16));
  }
}

// ext: the first three characters after the file name's last '.'.
void FillExtension(const char* name, char ext[3]) {
  std::memcpy(ext, "   ", 3);
  int dot = FindLastChar(name, '.');
  if (dot == 0) return;
  for (int i = 0; i < 3 && name[dot + i] != '\0'; ++i) ext[i] = name[dot + i];
}

// The progress line shows the member just read; the screen is brought up
// to date every kProgressStep members (and with the page afterwards), so a
// long read shows how far it got.
constexpr uint32_t kProgressStep = 1024;

void ShowProgressName(const char* name) {
  MoveTextCursor(32, 6, 0xE1);
  PutField(name, 14);
}

// What the member loop makes of the header at the current place.
enum class Member { kListed, kSkipped, kEnd, kUnsupported };

// Parses the header at `offset` by the shell's rules; on kListed or
// kSkipped *next is where the next header starts.
Member ParseMember(std::span<const uint8_t> bytes, uint64_t offset,
                   uint64_t file_size, lzh::MemberHeader* header,
                   uint64_t* next) {
  if (bytes.size() < kFixedPart || bytes[0] == 0) return Member::kEnd;
  uint8_t level = bytes[20];
  if (level > 2) return Member::kEnd;
  // Byte 19 of a level-1 or level-2 header is 20h as the MS-DOS archivers
  // write it; anything else is taken for bytes after the last member. LhA
  // for the Amiga and MorphOS and LH2 for OS/2 keep an attribute there:
  // such a header counts when its own checksum (level 1) or CRC (level 2)
  // vouches for it, so their archives list whole, while bytes that only
  // look like a header still end the list.
  if (level != 0 && bytes[19] != 0x20) {
    if (lzh::ParseHeader(bytes, header, nullptr, lzh::HeaderCheck::kVerify) !=
            lzh::Result::kOk ||
        (level == 2 && !header->has_header_crc))
      return Member::kEnd;
  } else if (lzh::ParseHeader(bytes, header, nullptr,
                              lzh::HeaderCheck::kTrust) != lzh::Result::kOk) {
    return Member::kEnd;
  }
  // A member that ends exactly at the end of the file is complete.
  *next = offset + header->header_length + header->packed_size;
  if (*next > file_size || offset > UINT32_MAX) return Member::kEnd;
  return Member::kListed;
}

// The record of a listed member; `path` is the scratch copy of its path.
void FillRecord(const lzh::MemberHeader& header, uint64_t offset,
                std::string* path, size_t directory_length,
                ArchiveEntry* entry) {
  std::memset(entry, 0, sizeof *entry);
  if (ReplaceControlBytes(path)) entry->flags |= kMemberPathAltered;
  FillExtension(path->c_str() + directory_length, entry->ext);
  if (path->size() > static_cast<size_t>(kMemberPathMax)) {
    CutLongPath(path, &directory_length);
    entry->flags |= kMemberPathAltered;
  }
  std::memset(entry->path, ' ', kMemberPathMax);
  std::memcpy(entry->path, path->c_str(), path->size() + 1);
  entry->dirLength = static_cast<uint8_t>(directory_length);
  entry->place = directory_length == 0 ? 1 : 2;
  entry->headerOffset = static_cast<uint32_t>(offset);
  entry->headerLength = static_cast<uint16_t>(header.header_length);
  entry->originalSize = static_cast<uint32_t>(
      std::min<uint64_t>(header.original_size, UINT32_MAX));
  entry->packedSize = static_cast<uint32_t>(
      std::min<uint64_t>(header.packed_size, UINT32_MAX));
  FormatStamp(header);
  FormatInfoText(entry->originalSize, entry->packedSize, entry->infoText);
}

// A member the walk below lists: its parsed header, where it starts, and
// its path (a scratch copy the record may be made of).
struct ListedMember {
  const lzh::MemberHeader& header;
  uint64_t offset;
  std::string& path;
  size_t directory_length;
};

// Walks the headers from `offset` on by the shell's rules, handing every
// member that has a file name to `take`, which answers false to stop.
// Answers false when the walk ended at a path with more separators than
// the shell supports.
bool WalkMembers(ArchiveFile& file, uint64_t offset,
                 const std::function<bool(ListedMember&)>& take) {
  lzh::MemberHeader header;
  std::string path;
  for (;;) {
    uint64_t next = 0;
    Member member = ParseMember(file.At(offset, kHeaderBufferSize), offset,
                                file.size, &header, &next);
    if (member == Member::kEnd) return true;
    size_t directory_length = 0;
    int separators = JoinPath(header, &path, &directory_length);
    if (separators > kMostSeparators) return false;
    uint64_t here = offset;
    offset = next;
    if (directory_length == path.size()) continue;  // no file name
    ListedMember listed{header, here, path, directory_length};
    if (!take(listed)) return true;
  }
}

// Reads members from the file's current position into the list.
void ReadMembers(ArchiveFile& file) {
  int64_t start = dos::Seek(file.handle, 0, dos::kFromCurrent);
  uint64_t offset = start < 0 ? file.size : static_cast<uint64_t>(start);
  bool supported = WalkMembers(file, offset, [](ListedMember& member) {
    if (ArchiveList.count == ArchiveList.capacity && !GrowArchiveBlock())
      return false;
    ArchiveEntry& entry = ArchiveList[ArchiveList.count];
    FillRecord(member.header, member.offset, &member.path,
               member.directory_length, &entry);
    if (++ArchiveList.count % kProgressStep == 0) {
      ShowProgressName(MemberName(entry));
      pc98::Flush();
    }
    return true;
  });
  if (!supported) {
    ShowMessage(kUnsupportedLayout);
    WaitAnyKeyPopup();
    BrowserOutcome = 2;
    ArchiveList.count = 0;
  }
  if (ArchiveList.count != 0)
    ShowProgressName(MemberName(ArchiveList[ArchiveList.count - 1]));
}

// Opens the archive and takes its size; false when it cannot be opened.
bool OpenArchiveFile(const char* path, ArchiveFile* file) {
  file->handle = dos::Open(path, dos::kReadOnly);
  if (file->handle < 0) return false;
  int64_t size = dos::Seek(file->handle, 0, dos::kFromEnd);
  file->size = size < 0 ? 0 : static_cast<uint64_t>(size);
  return true;
}

// Parses the header at the record's offset of the open file and answers
// whether it is the member the record was made of (see MemberStillInPlace).
bool HeaderOfRecord(int handle, uint64_t file_size, const ArchiveEntry& entry,
                    lzh::MemberHeader* header) {
  std::vector<uint8_t> bytes(kHeaderBufferSize);
  if (dos::Seek(handle, entry.headerOffset, dos::kFromStart) !=
      int64_t{entry.headerOffset})
    return false;
  long got = dos::Read(handle, bytes.data(), bytes.size());
  if (got <= 0) return false;
  uint64_t next = 0;
  if (ParseMember(std::span<const uint8_t>(bytes.data(), got),
                  entry.headerOffset, file_size, header, &next) !=
      Member::kListed)
    return false;
  std::string path;
  size_t directory_length = 0;
  if (JoinPath(*header, &path, &directory_length) > kMostSeparators ||
      directory_length == path.size())
    return false;
  ArchiveEntry now;
  FillRecord(*header, entry.headerOffset, &path, directory_length, &now);
  return std::strcmp(now.path, entry.path) == 0 &&
         now.dirLength == entry.dirLength &&
         now.headerLength == entry.headerLength &&
         now.originalSize == entry.originalSize &&
         now.packedSize == entry.packedSize &&
         std::strcmp(now.infoText, entry.infoText) == 0;
}

}  // namespace

int FindFirstHeader(int handle) {
  uint8_t bytes[kHeaderSearchLimit];
  if (dos::Seek(handle, 0, dos::kFromStart) != 0) return 1;
  long got = dos::Read(handle, bytes, sizeof bytes);
  int dashes = 0, ells = 0;
  for (long at = 0; at < got; ++at) {
    uint8_t byte = bytes[at];
    if (dashes != 0 && ells != 0 && (byte == 'h' || byte == 'z')) {
      // The header starts two bytes before the id's '-'.
      int64_t header = at + 1 - 5;
      if (header < 0) return 1;
      return dos::Seek(handle, header, dos::kFromStart) == header ? 0 : 1;
    }
    if (byte == '-') {
      ++dashes;
    } else if (byte == 'l') {
      if (dashes != 0) ++ells;
    } else {
      dashes = ells = 0;
    }
  }
  return 1;
}

int ReadArchive() {
  ArchiveFile file;
  if (!OpenArchiveFile(CursorName, &file)) return 1;
  if (FindFirstHeader(file.handle) != 0) {
    dos::Close(file.handle);
    return 1;
  }
  uint32_t first = static_cast<uint32_t>(
      std::min<uint64_t>(file.size / 22 + 1, kFirstBlockRecords));
  if (AllocateArchiveBlock(first) == 0) {
    dos::Close(file.handle);
    return 1;
  }
  DrawTitleHeader(Full, kArchiveScheme);
  ShowMessage(kSortingNames);
  MoveTextCursor(25, 6, 0xE1);
  PutText("File :");
  pc98::Flush();
  ReadMembers(file);
  dos::Close(file.handle);
  if (ArchiveList.count == 0) {
    ReleaseArchiveBlock();
    return 1;
  }
  ArchiveEntry& sentinel = ArchiveList[ArchiveList.count];
  std::memset(&sentinel, 0, sizeof sentinel);
  ShrinkArchiveBlock();
  if (HoldsCommentList()) ImportComments();
  return 0;
}

bool StoredMemberPath(const ArchiveEntry& entry, std::string* path) {
  ArchiveFile file;
  if (!OpenArchiveFile(CurrentPath, &file)) return false;
  lzh::MemberHeader header;
  bool found = HeaderOfRecord(file.handle, file.size, entry, &header);
  dos::Close(file.handle);
  if (!found) return false;
  size_t directory_length = 0;
  JoinPath(header, path, &directory_length);
  return true;
}

bool MemberStillInPlace(int handle, const ArchiveEntry& entry) {
  int64_t size = dos::Seek(handle, 0, dos::kFromEnd);
  lzh::MemberHeader header;
  return size >= 0 &&
         HeaderOfRecord(handle, static_cast<uint64_t>(size), entry, &header);
}

bool ReadArchiveRecords(const char* path, std::vector<ArchiveEntry>* records) {
  records->clear();
  ArchiveFile file;
  if (!OpenArchiveFile(path, &file)) return false;
  bool read = FindFirstHeader(file.handle) == 0;
  if (read) {
    int64_t start = dos::Seek(file.handle, 0, dos::kFromCurrent);
    read = start >= 0 &&
           WalkMembers(file, static_cast<uint64_t>(start),
                       [records](ListedMember& member) {
                         records->emplace_back();
                         FillRecord(member.header, member.offset, &member.path,
                                    member.directory_length, &records->back());
                         return true;
                       });
  }
  dos::Close(file.handle);
  return read;
}

}  // namespace zav
