// Comments of the members of an archive. They travel in the archive as the
// member "_FILES_A.ZAV" at its root, the comment list: a line per member
// with a comment, its path (directories separated by '/') padded with
// blanks to 80 bytes, the comment from byte 80, CR LF (the format the pack
// command writes, outside/comment_list.h). LHA extracts it into the run's
// work folder when the archive is read, and stores a new one back when the
// archive browser is left with edited comments.
#pragma once

namespace zav {

// Whether the list holds "_FILES_A.ZAV" at the archive's root.
bool HoldsCommentList();

// Has LHA extract the comment list of the archive named by CurrentPath
// into the work folder ("LHA x -pcn2 ARCHIVE WORK\ _FILES_A.ZAV", quietly)
// and gives its comments to the members, showing "    コメントデータ　取り込中"
// at row 6, column 25 meanwhile. Lines are read as the comment file's
// (comment_lines.h). A line of 80 bytes or more names its member by columns
// 0 to 79 without their trailing blanks, and its comment starts at column
// 80; a line that names no member so, or a shorter one, names it by the
// text before its first blank, and its comment starts after the blanks
// that follow. A line beginning with a blank is passed over. Each line goes
// to the first member of that path that has no comment yet (so the next
// line of the same path goes to the next member of it); lines naming no
// member are passed over. A comment is cut at 32 bytes without splitting a
// double-byte character. The work file goes again. Without the file the
// members simply have no comments.
void ImportComments();

// Writes the comment list of every member with a comment (those outside
// the search pattern in force too, the end sentinel with its own path) in
// the work folder and has LHA store it at the archive's root ("LHA a -cn2
// ARCHIVE WORK\_FILES_A.ZAV > NUL"), showing "☆コメントデータ　書き出し中  " at
// column 3 of the last row meanwhile; the work file goes again. An archive
// without members (all deleted) gets nothing: LHA would make an archive of
// the list alone. A list that cannot be written says so with message 4,
// LHA failing with message 5, each with the any-key pop-up; the archive
// keeps its old comments then. CommentsDirty stays set.
void ExportComments();

}  // namespace zav
