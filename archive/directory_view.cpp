#include "archive/directory_view.h"

#include <cstring>

#include "archive/archive_list.h"
#include "archive/list_file.h"
#include "archive/stamp_text.h"
#include "console/kanji_text.h"
#include "console/number_text.h"
#include "console/text_screen.h"
#include "dirbrowser/file_list.h"
#include "startup/settings_block.h"

namespace zav {

uint8_t CursorRow = 0;

namespace {

constexpr int kTreeDepths = 16;
constexpr int kFirstPageRow = 7;
constexpr int kLineColumn = 4;
constexpr int kRightMarkColumn = 78;
constexpr int kSizeWidth = 8;
constexpr int kFileSizeWidth = 9;
constexpr int kFileFieldsAt = 45;  // of the list file's line
constexpr int kStampLength = 14;

// NEC box-drawing characters, two cells each.
constexpr char kVertical[] = "\x86\xA4";
constexpr char kTee[] = "\x86\xBE";
constexpr char kCorner[] = "\x86\xB6";
constexpr char kHorizontal[] = "\x86\xA2";

// Per depth: whether the directory whose line was drawn last there has no
// later sibling, and its name (directories are told apart by their whole
// name, however long).
bool TreeLevelLast[kTreeDepths];
char TreeOpenDirs[kTreeDepths][kMemberPathSize];

void ClearOpenDirs(int from) {
  for (int depth = from; depth < kTreeDepths; ++depth)
    TreeOpenDirs[depth][0] = '\0';
}

// A line being built for the list file: kListLineLength characters,
// blank-filled; appending stops at its end without splitting a double-byte
// character.
struct FileLine {
  char text[kListLineLength];
  int length = 0;

  FileLine() { std::memset(text, ' ', sizeof text); }
  void Append(const char* more) {
    size_t room = kListLineLength - length;
    size_t n = FitWithoutSplitting(more, std::strlen(more), room);
    std::memcpy(text + length, more, n);
    length += static_cast<int>(n);
  }
  void AppendAt(int at, const char* more) {
    if (length < at) length = at;
    Append(more);
  }
};

// The indentation for the depths above the line and its tee or corner.
void TreePrefix(int depth, bool more, char* out) {
  out[0] = '\0';
  for (int k = 0; k < depth; ++k) {
    if (TreeLevelLast[k]) {
      std::strcat(out, "    ");
    } else {
      std::strcat(out, kVertical);
      std::strcat(out, "  ");
    }
  }
  std::strcat(out, more ? kTee : kCorner);
}

// The stamp of infoText as the screen shows it: the year as two digits.
void ShownStamp(const ArchiveEntry& member, char out[kStampLength + 1]) {
  std::memcpy(out, member.infoText + kRatioLength, kStampLength);
  out[kStampLength] = '\0';
  ShowYearField(out);
}

uint32_t ShownSpace(const ArchiveEntry& member) {
  return ShownBytes(MemberSpace(member));
}

void DrawDirectoryLine(const char* prefix, const char* name) {
  TextCursor.attribute = Settings.COLOR_20;
  PutText(prefix);
  PutText("<");
  TextCursor.attribute = Settings.COLOR_19;
  PutText(name);
  TextCursor.attribute = Settings.COLOR_20;
  PutText(">");
  ClearScreen(kClearToRowEnd);
}

void DrawMemberLine(const char* prefix, const ArchiveEntry& member,
                    const char* name) {
  uint8_t attribute = Settings.COLOR_20;
  if (member.flags & kMemberCursor) {
    attribute = Settings.COLOR_21;
    CursorRow = TextCursor.row;
  }
  TextCursor.attribute = attribute;
  PutText(prefix);
  const uint8_t row = TextCursor.row;
  const bool marked = IsMarked(member);
  TextCursor.attribute = marked ? Settings.COLOR_18 : attribute;
  PutText(marked ? Settings.LZH_ML : Settings.lzh_unmarked_mark);
  const uint8_t column = TextCursor.column;
  MoveTextCursor(kRightMarkColumn, row);
  PutText(marked ? Settings.LZH_MR : Settings.unmarked_mark);
  MoveTextCursor(column, row, attribute);
  const int name_end = Settings.PK_DISP ? 45 : 46;
  PutField(name, name_end + 1 - column);
  if (Settings.PK_DISP) {
    PutField(member.comment, kMemberCommentMax);
    return;
  }
  PutText(RightAligned(FormatSizeToFit(member.originalSize, kSizeWidth),
                       kSizeWidth));
  PutText(RightAligned(FormatSizeToFit(ShownSpace(member), kSizeWidth),
                       kSizeWidth));
  char stamp[kStampLength + 1];
  ShownStamp(member, stamp);
  PutText(" ");
  PutText(stamp);
}

void WriteMemberRecord(const char* prefix, const ArchiveEntry& member,
                       const char* name) {
  FileLine line;
  line.Append(prefix);
  line.Append(kHorizontal);
  line.Append(name);
  line.Append(" ");
  if (Settings.PK_DISP) {
    line.AppendAt(kFileFieldsAt, member.comment);
    line.Append(" ");
  } else {
    line.AppendAt(kFileFieldsAt,
                  RightAligned(FormatSizeToFit(member.originalSize,
                                               kFileSizeWidth),
                               kFileSizeWidth));
    line.Append(RightAligned(FormatSizeToFit(ShownSpace(member), kSizeWidth),
                             kSizeWidth));
    char stamp[kStampLength + 1];
    ShownStamp(member, stamp);
    line.Append(" ");
    line.Append(stamp);
  }
  WriteListRecord(line.text);
}

// Whether the directory at `depth` of record `index`'s path has no later
// sibling: the first record after it that lies outside the directory must
// lie outside its parent too (at the root: be the end of the list).
bool IsLastInParent(uint32_t index, int depth) {
  const char* path = ArchiveList[index].path;
  const int own = NthSeparator(path, depth + 1);
  const int parent = NthSeparator(path, depth);
  uint32_t after = index + 1;
  while (std::strncmp(ArchiveList[after].path, path, own) == 0) ++after;
  const char* outside = ArchiveList[after].path;
  if (depth == 0) return outside[0] == '\0';
  return std::strncmp(outside, path, parent) != 0;
}

// Moves to the next line; true when the page is full.
bool NextLine(int* rows) {
  MoveTextCursor(kLineColumn, TextCursor.row + 1);
  ++*rows;
  return !ListToFile && ScreenLastRow - *rows == kFirstPageRow;
}

}  // namespace

int NthSeparator(const char* path, int n) {
  if (n == 0) return 0;
  for (int at = 0; path[at] != '\0'; ++at)
    if (path[at] == '/' && --n == 0) return at + 1;
  return 0;
}

bool SameDirectoryFollows(const char* path, const char* next) {
  if (next[0] == '\0') return false;
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return true;
  size_t directory = static_cast<size_t>(slash - path) + 1;
  return std::strncmp(next, path, directory) == 0;
}

void FormatTreeLine(int depth, const ArchiveEntry* member, const char* name,
                    bool more) {
  char prefix[kTreeDepths * 4 + 3];
  TreePrefix(depth, more, prefix);
  if (!ListToFile) {
    if (member == nullptr)
      DrawDirectoryLine(prefix, name);
    else
      DrawMemberLine(prefix, *member, name);
  } else if (member == nullptr) {
    FileLine line;
    line.Append(prefix);
    line.Append("<");
    line.Append(name);
    line.Append(">");
    WriteListRecord(line.text);
  } else {
    WriteMemberRecord(prefix, *member, name);
  }
}

uint32_t DrawArchivePage(uint32_t first) {
  std::memset(TreeLevelLast, 0, sizeof TreeLevelLast);
  ClearOpenDirs(0);
  MoveTextCursor(kLineColumn, kFirstPageRow);
  uint32_t drawn = 0;
  int rows = 0;
  for (uint32_t index = first;; ++index) {
    if (index >= ArchiveList.shown) {
      if (!ListToFile) ClearScreen(kClearToContentEnd);
      return drawn;
    }
    const ArchiveEntry& member = ArchiveList[index];
    const char* rest = member.path;
    int depth = 0;
    for (int n; (n = NthSeparator(rest, 1)) != 0; rest += n, ++depth) {
      char directory[kMemberPathSize];
      std::memcpy(directory, rest, n - 1);
      directory[n - 1] = '\0';
      if (std::strcmp(TreeOpenDirs[depth], directory) == 0) continue;
      std::strcpy(TreeOpenDirs[depth], directory);
      if (depth == 0) ClearOpenDirs(1);
      const bool last = IsLastInParent(index, depth);
      TreeLevelLast[depth] = last;
      FormatTreeLine(depth, nullptr, directory, !last);
      if (NextLine(&rows)) return drawn;
    }
    const bool more =
        SameDirectoryFollows(member.path, ArchiveList[index + 1].path);
    char name[kMemberPathSize];
    std::strcpy(name, rest);
    if (Settings.CRT_KO) LowerCaseAscii(name);
    FormatTreeLine(depth, &member, name, more);
    ++drawn;
    if (NextLine(&rows)) return drawn;
    ClearOpenDirs(depth);
  }
}

}  // namespace zav
