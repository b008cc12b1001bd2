#include "tree/tree_file.h"

#include <cstring>
#include <string>

#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"
#include "tree/tree_lines.h"
#include "tree/tree_load.h"
#include "tree/tree_path.h"
#include "tree/tree_table.h"

namespace zav {
namespace {

constexpr char kTextEnd = 0x1A;
constexpr size_t kReadSize = 64 * 1024;
constexpr size_t kWriteSize = 64 * 1024;

std::string TreeFilePath(char drive) {
  char root[4];
  TreeRootText(drive, root);
  return std::string(root) + kTreeFileName;
}

// The tree file read through a buffer, as the bytes and records the format
// is made of.
class TreeFileReader {
 public:
  explicit TreeFileReader(int handle) : handle_(handle) {}

  // Drops the bytes up to and including the first 1Ah; false when the file
  // ends first.
  bool SkipText() {
    for (;;) {
      if (at_ == end_ && !Fill()) return false;
      const void* mark = std::memchr(buffer_ + at_, kTextEnd, end_ - at_);
      if (mark != nullptr) {
        at_ = static_cast<const char*>(mark) - buffer_ + 1;
        return true;
      }
      at_ = end_;
    }
  }

  // Up to `count` bytes into `out`; answers how many there were.
  size_t Take(void* out, size_t count) {
    size_t taken = 0;
    while (taken < count && (at_ < end_ || Fill())) {
      size_t piece = end_ - at_ < count - taken ? end_ - at_ : count - taken;
      std::memcpy(static_cast<char*>(out) + taken, buffer_ + at_, piece);
      at_ += piece;
      taken += piece;
    }
    return taken;
  }

 private:
  bool Fill() {
    long read = dos::Read(handle_, buffer_, sizeof buffer_);
    at_ = 0;
    end_ = read > 0 ? static_cast<size_t>(read) : 0;
    return end_ > 0;
  }

  int handle_;
  char buffer_[kReadSize];
  size_t at_ = 0;
  size_t end_ = 0;
};

// A name MS-DOS could report for a directory the walk records: ended by
// its NUL inside the field, not beginning with ".", without control
// characters, separators or wildcards, no double-byte character cut.
bool IsDirectoryName(const char (&name)[kTreeNameSize]) {
  if (std::memchr(name, '\0', kTreeNameSize) == nullptr || name[0] == '.')
    return false;
  for (const char* at = name; *at != '\0'; ++at) {
    uint8_t byte = static_cast<uint8_t>(*at);
    if (sjis::IsLeadByte(byte)) {
      if (!sjis::IsTrailByte(static_cast<uint8_t>(at[1]))) return false;
      ++at;
    } else if (byte < 0x20 || std::strchr("\\/:*?\"<>|", byte) != nullptr) {
      return false;
    }
  }
  return true;
}

// The records after the text part: entries 1 to n, or -1.
int ReadRecords(TreeFileReader* file, char drive, TreeEntry* table,
                int capacity) {
  TreePath path(drive);
  int n = 0;
  for (;;) {
    TreeEntry record;
    size_t got = file->Take(&record, sizeof record);
    if (got == 0) return -1;  // ended without its end record
    if (record.name[0] == '\0') return n;
    if (got < sizeof record || n + 3 > capacity ||
        !IsDirectoryName(record.name) ||
        !path.Enter(TreeDepth(record), record.name, IsLastSibling(record)))
      return -1;
    TreeEntry& entry = table[++n];
    std::memset(&entry, 0, sizeof entry);
    std::strcpy(entry.name, record.name);
    entry.level = record.level;
    if (TreeCurrent == 0 && IsListedDirectory(path)) TreeCurrent = n;
    ShowLoadProgress(entry.name);
  }
}

// The text part, the marker, the records and the end, in one buffer that
// is written whenever it fills.
class TreeFileWriter {
 public:
  explicit TreeFileWriter(int handle) : handle_(handle) {}

  void Add(const void* bytes, size_t count) {
    if (bytes_.size() + count > kWriteSize) Send();
    bytes_.append(static_cast<const char*>(bytes), count);
  }
  void Add(const char* text) { Add(text, std::strlen(text)); }
  void Send() {
    if (!bytes_.empty()) dos::Write(handle_, bytes_.data(), bytes_.size());
    bytes_.clear();
  }

 private:
  int handle_;
  std::string bytes_;
};

void WriteContents(TreeFileWriter* file) {
  const TreeEntry* table = TreeTable.entries;
  const int n = TreeTable.last;
  TreePath path(table[0].name[0]);
  char line[kTreeDrawingSize];
  for (int i = 0; i <= n; ++i) {
    if (i > 0)
      path.Enter(TreeDepth(table[i]), table[i].name, IsLastSibling(table[i]));
    TreeLineText(path, table[i].name, kTreeFileGlyphs, line);
    file->Add(line);
    file->Add(" \r\n");
  }
  file->Add("\x1A\x00", 2);
  file->Add(table + 1, sizeof(TreeEntry) * n);
  file->Add("\x00\x00", 2);
  file->Send();
}

}  // namespace

int ReadTreeFile(char drive, TreeEntry* table, int capacity) {
  int handle = dos::Open(TreeFilePath(drive).c_str(), dos::kReadOnly);
  if (handle < 0) return -1;
  int n = -1;
  {
    TreeFileReader file(handle);
    char after_marker;
    if (file.SkipText() && file.Take(&after_marker, 1) == 1)
      n = ReadRecords(&file, drive, table, capacity);
  }
  dos::Close(handle);
  if (n < 0) TreeCurrent = 0;
  return n;
}

void WriteTreeFile(int mode) {
  std::string path = TreeFilePath(TreeTable[0].name[0]);
  if (mode == IfPresent && dos::GetAttributes(path.c_str()) < 0) return;
  int handle = dos::Create(path.c_str(), 0);
  if (handle < 0) return;
  TreeFileWriter file(handle);
  WriteContents(&file);
  dos::Close(handle);
}

}  // namespace zav
