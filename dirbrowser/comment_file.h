// The directory comment file "_FILES.ZAV": the one-line comments of the
// entries of the directory it lies in, one line per commented entry, in
// fixed columns (column 0 is the line's first byte):
//
//   0-7    base name: the part before the first '.', or the whole name
//          (a directory's backslash included), blank-padded
//   8      blank
//   9-11   extension: the part after the first '.' (a directory's
//          backslash follows it in column 12), blank-padded
//   14-21  size in bytes, right-aligned (kilobytes and 'K' beyond 8 digits)
//   23-30  date "yy-mm-dd"        34-38  time "hh:mm"
//   42-    the comment, at most 32 bytes; then CR LF
//
// Size, date and time are there for people reading the file; reading takes
// the name columns and the comment. Lines end as CommentLineReader says.
// A line names an entry only when it has 40 bytes or more, does not begin
// with a blank and has a blank within its first 9 columns; the name is the
// text before that blank, followed, when column 9 is not blank, by '.' and
// columns 9 to 12 up to their first blank ("README  DOC" is README.DOC,
// "SUB\" is SUB\).
#pragma once

#include <cstddef>

namespace zav {

inline constexpr char kDirectoryCommentFile[] = "_FILES.ZAV";

// Where the comment starts in a line, and the columns before it.
inline constexpr size_t kCommentColumn = 42;

// The entry name a line of the file gives (kEntryNameSize bytes with the
// NUL); false for a line that names no entry.
bool CommentLineName(const char* line, size_t length, char* name);

// Attaches the comments of "_FILES.ZAV" in the current directory to the
// entries of the list (a later line for the same entry wins; lines of
// names not listed are passed over) and clears CommentsDirty. No file: no
// comments. A comment is cut at 32 bytes without splitting a double-byte
// character.
void ReadComments();

// Clears CommentsDirty and writes "_FILES.ZAV" in the current directory
// afresh: a line for every listed entry with a comment that is still there
// (a file deleted or moved away since the listing leaves none), in list
// order, then the lines of the old file that name entries of the directory
// not in the list (the list may show only the entries a pattern matches). The
// new file replaces the old one only once it is complete. When it cannot be
// written, message 4 and the any-key pop-up say so, and the old file
// stays as it was.
void WriteComments();

// WriteComments when CommentsDirty is set: what the browser does before
// every read of a directory, before the tree and when it is left.
void SaveEditedComments();

// Writes the text and CR LF. Answers the bytes written, 0 when MS-DOS
// reports an error or writes fewer bytes than asked (a full disk).
int WriteCommentLine(int handle, const char* text);

// The line of list entry `index` (format above) with WriteCommentLine.
int AppendCommentLine(int handle, int index);

// The comment file of a destination directory while a copy or move runs.
// Open: the destination (a directory path ending in a backslash) followed
// by "_FILES.ZAV" is opened for appending, with new lines replacing a ^Z
// that ends it and starting on a line of their own; a file that does not
// exist is created and remembered. Append: the line of a list entry that
// has a comment (entries without one are passed over); a line that does
// not fit the disk is taken away again. Close: the file is closed, and
// deleted when it was created and no line went into it. Close answers
// false when a comment could not be written (the file could not be opened
// or created, or a line did not fit).
void OpenDestinationComments(const char* destination);
void AppendDestinationComment(int index);
bool CloseDestinationComments();

// Message 4 "作業ﾌｧｲﾙが作成できないの(;_;)": comments that could not be
// written. Report... adds the any-key pop-up, for callers that show
// nothing after it.
void ShowCommentsNotWritten();
void ReportCommentsNotWritten();

}  // namespace zav
