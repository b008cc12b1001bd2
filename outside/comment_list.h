// The comment list "_FILES_A.ZAV" that goes into an archive with the files
// packed by method A, so that their comments travel with them: per file
// with a comment, its name as the archive stores it (the host name where
// Shift-JIS can spell it, so the archive browser finds its member), padded
// with blanks to 80 bytes, the comment from
// byte 80, CR LF; after the last such line the closing line, "_FILES_A.ZAV"
// padded to 80 bytes and "コメント・ファイル (ZAV用)", CR LF, which gives
// the list itself a comment in archive listings. A list without a comment
// line is not written at all.
//
// It is written in the run's work folder beside the response file, whose
// last line then names it, so LHA packs it with the files; the switches
// for marked files keep no directories, so it is stored at the archive's
// root under its bare name. It goes with the response file.
#pragma once

#include <string>
#include <string_view>

namespace zav {

// Appends the line of one file (its name as the archive stores it).
void AddCommentListLine(std::string* list, std::string_view name,
                        std::string_view comment);

// Appends the closing line; the list is then ready to be written.
void EndCommentList(std::string* list);

// Writes the list in the work folder. True when every byte was written; a
// file that could not be written whole is deleted.
bool WriteCommentList(std::string_view list);

// The list's path in the work folder: the response file's line for it.
std::string CommentListPath();

// Deletes it; a missing one is ignored.
void DeleteCommentList();

}  // namespace zav
