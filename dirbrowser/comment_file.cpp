#include "dirbrowser/comment_file.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archive/stamp_text.h"
#include "console/kanji_text.h"
#include "console/number_text.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/messages.h"
#include "dirbrowser/comment_lines.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"

namespace zav {
namespace {

constexpr size_t kShortestLine = 40;
constexpr size_t kNameColumns = 9;  // base name and the blank after it
constexpr size_t kExtensionColumn = 9;
constexpr size_t kExtensionColumns = 4;  // with a directory's backslash
constexpr size_t kSizeColumn = 14;
constexpr int kSizeWidth = 8;
constexpr size_t kDateColumn = 23;
constexpr size_t kTimeColumn = 34;
constexpr int kWorkFileNotMade = 4;  // "作業ﾌｧｲﾙが作成できないの(;_;)"
constexpr char kEndOfFile = 0x1A;
// Whatever the entry's attributes: a line of a hidden entry is kept too.
constexpr uint8_t kAnyEntry =
    dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

// Index of the first listed entry of each name.
std::unordered_map<std::string_view, int> ListedNames() {
  std::unordered_map<std::string_view, int> names;
  names.reserve(FileList.count);
  for (int i = FileList.count - 1; i >= 0; --i) names[FileList[i].name] = i;
  return names;
}

// The bytes up to the first blank of text[0, length).
size_t UpToBlank(const char* text, size_t length) {
  const void* blank = std::memchr(text, ' ', length);
  return blank ? static_cast<const char*>(blank) - text : length;
}

// Whether an entry of that name (a directory's with its backslash) is in
// the current directory. A name with wildcards names no entry.
bool EntryExists(const char* name) {
  if (std::strpbrk(name, "*?") != nullptr) return false;
  char path[kEntryNameSize];
  std::strcpy(path, name);
  size_t length = std::strlen(path);
  if (length > 0 && path[length - 1] == '\\') path[length - 1] = '\0';
  dos::FindData found;
  return dos::FindFirst(path, kAnyEntry, &found) == 0;
}

// Calls each(line, length, name, listed) for every line of "_FILES.ZAV" in
// the current directory that names an entry, with the index of the first
// listed entry of that name, or -1. Nothing when there is no such file.
template <typename Each>
void ForEachNamedLine(Each each) {
  int handle = dos::Open(kDirectoryCommentFile, dos::kReadOnly);
  if (handle < 0) return;
  std::unordered_map<std::string_view, int> listed = ListedNames();
  CommentLineReader reader(handle);
  const char* line;
  size_t length;
  char name[kEntryNameSize];
  while (reader.Next(&line, &length)) {
    if (!CommentLineName(line, length, name)) continue;
    auto found = listed.find(name);
    each(line, length, name, found == listed.end() ? -1 : found->second);
  }
  dos::Close(handle);
}

// The lines of the old file that stay: those of entries that exist but are
// not listed.
std::vector<std::string> LinesOfUnlistedEntries() {
  std::vector<std::string> kept;
  ForEachNamedLine(
      [&](const char* line, size_t length, const char* name, int listed) {
        if (listed < 0 && EntryExists(name)) kept.emplace_back(line, length);
      });
  return kept;
}

// Writes a line's bytes into `out` from column `at`.
void PutAt(char* out, size_t at, const char* text, size_t length) {
  std::memcpy(out + at, text, length);
}

// --- The destination's comment file -------------------------------------

struct DestinationState {
  int handle = -1;
  std::string created;  // the path while the file is new and empty
  bool failed = false;  // a comment could not be written
};
DestinationState Destination;

// The position of the end of the file's text: on a ^Z that ends it, else
// its end. -1 when the file cannot be read.
int64_t EndOfText(int handle) {
  int64_t end = dos::Seek(handle, 0, dos::kFromEnd);
  if (end <= 0) return end;
  char last = 0;
  if (dos::Seek(handle, -1, dos::kFromEnd) < 0 ||
      dos::Read(handle, &last, 1) != 1)
    return -1;
  return last == kEndOfFile ? end - 1 : end;
}

// After a text that does not end with a line end, new lines start on a
// line of their own. False when the file cannot be written.
bool StartLine(int handle, int64_t end) {
  char last = '\n';
  if (end > 0 && (dos::Seek(handle, end - 1, dos::kFromStart) < 0 ||
                  dos::Read(handle, &last, 1) != 1))
    return false;
  if (dos::Seek(handle, end, dos::kFromStart) < 0) return false;
  if (last == '\n' || last == '\r') return true;
  return dos::Write(handle, "\r\n", 2) == 2;
}

}  // namespace

bool CommentLineName(const char* line, size_t length, char* name) {
  if (length < kShortestLine || line[0] == ' ') return false;
  size_t base = UpToBlank(line, kNameColumns);
  if (base == kNameColumns) return false;
  std::memcpy(name, line, base);
  size_t end = base;
  if (line[kExtensionColumn] != ' ') {
    name[end++] = '.';
    size_t extension = UpToBlank(line + kExtensionColumn, kExtensionColumns);
    std::memcpy(name + end, line + kExtensionColumn, extension);
    end += extension;
  }
  name[end] = '\0';
  return true;
}

void ReadComments() {
  CommentsDirty = 0;
  ForEachNamedLine(
      [](const char* line, size_t length, const char*, int listed) {
        if (listed < 0) return;
        char* comment = FileList[listed].comment;
        if (length <= kCommentColumn)
          comment[0] = '\0';
        else
          CopyWithoutSplitting(comment, line + kCommentColumn, kCommentMaxText);
      });
}

void WriteComments() {
  CommentsDirty = 0;
  std::vector<std::string> kept = LinesOfUnlistedEntries();
  // Made in the folder held open, which refuses a "_FILES.ZAV" that is a
  // link (a folder unpacked from elsewhere may hold one) rather than
  // replacing the file it leads to.
  int folder = dos::OpenFolder(".");
  int handle = folder < 0 ? folder
                          : dos::BeginReplaceInFolder(folder,
                                                      kDirectoryCommentFile);
  if (folder >= 0) dos::CloseFolder(folder);
  bool written = handle >= 0;
  // An entry deleted or moved away since the listing leaves no line.
  for (int i = 0; written && i < FileList.count; ++i)
    if (FileList[i].comment[0] != '\0' && EntryExists(FileList[i].name))
      written = AppendCommentLine(handle, i) > 0;
  for (size_t i = 0; written && i < kept.size(); ++i)
    written = WriteCommentLine(handle, kept[i].c_str()) > 0;
  if (written) {
    written = dos::CommitReplace(handle) == 0;
  } else if (handle >= 0) {
    dos::AbortReplace(handle);
  }
  if (!written) ReportCommentsNotWritten();
}

void SaveEditedComments() {
  if (CommentsDirty) WriteComments();
}

int WriteCommentLine(int handle, const char* text) {
  std::string line = text;
  line += "\r\n";
  long written = dos::Write(handle, line.data(), line.size());
  return written == static_cast<long>(line.size()) ? static_cast<int>(written)
                                                   : 0;
}

int AppendCommentLine(int handle, int index) {
  const FileEntry& entry = FileList[index];
  char line[kCommentColumn + kCommentSize];
  std::memset(line, ' ', kCommentColumn);
  int dot = FindFirstChar(entry.name, '.');
  size_t base =
      dot > 0 ? static_cast<size_t>(dot - 1) : std::strlen(entry.name);
  PutAt(line, 0, entry.name, base);
  if (dot > 0)
    PutAt(line, kExtensionColumn, entry.name + dot,
          std::strlen(entry.name + dot));
  int digits = FormatSizeToFit(EntrySize(entry), kSizeWidth);
  PutAt(line, kSizeColumn + kSizeWidth - digits, NumberText, digits);
  FormatDosStamp(entry.time, entry.date);
  char stamp[kStampTextSize];
  std::memcpy(stamp, StampText, sizeof stamp);
  ShowYearField(stamp + 1);
  PutAt(line, kDateColumn, stamp + 1, 8);
  PutAt(line, kTimeColumn, stamp + 10, 5);
  std::strcpy(line + kCommentColumn, entry.comment);
  return WriteCommentLine(handle, line);
}

void OpenDestinationComments(const char* destination) {
  Destination = DestinationState{};
  std::string path = std::string(destination) + kDirectoryCommentFile;
  // Nothing is appended through a link (see WriteComments).
  dos::EntryLook look{};
  int folder = dos::OpenFolder(destination);
  bool link = folder >= 0 &&
              dos::LookInFolder(folder, kDirectoryCommentFile, &look) == 0 &&
              look.link;
  if (folder >= 0) dos::CloseFolder(folder);
  int handle = link ? -dos::kAccessDenied
                    : dos::Open(path.c_str(), dos::kReadWrite);
  if (handle >= 0) {
    int64_t end = EndOfText(handle);
    if (end < 0 || !StartLine(handle, end)) {
      dos::Close(handle);
      handle = -1;
    }
  } else if (handle == -dos::kFileNotFound) {
    handle = dos::CreateNew(path.c_str(), 0);
    if (handle >= 0) Destination.created = path;
  }
  Destination.handle = handle;
}

void AppendDestinationComment(int index) {
  if (FileList[index].comment[0] == '\0') return;
  if (Destination.handle < 0) {
    Destination.failed = true;
    return;
  }
  int64_t before = dos::Seek(Destination.handle, 0, dos::kFromCurrent);
  if (AppendCommentLine(Destination.handle, index) > 0) {
    Destination.created.clear();
    return;
  }
  // Half a line would run into the next one: the file ends where it did.
  if (before >= 0 &&
      dos::Seek(Destination.handle, before, dos::kFromStart) >= 0)
    dos::Write(Destination.handle, "", 0);
  Destination.failed = true;
}

bool CloseDestinationComments() {
  if (Destination.handle >= 0) {
    if (dos::Close(Destination.handle) != 0) Destination.failed = true;
    if (!Destination.created.empty()) dos::Delete(Destination.created.c_str());
  }
  bool written = !Destination.failed;
  Destination = DestinationState{};
  return written;
}

void ShowCommentsNotWritten() { ShowMessage(kWorkFileNotMade); }

void ReportCommentsNotWritten() {
  ShowCommentsNotWritten();
  WaitAnyKeyPopup();
}

}  // namespace zav
