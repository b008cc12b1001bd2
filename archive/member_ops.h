// The archive browser's commands that have LHA act on members: extracting
// the marked members (or the one under the cursor) into a chosen directory
// (U without their stored directories, X with them) and deleting them (D).
//
//   command  arguments after "LHA "
//   U        e  -px0m1a1  archive  target\  members
//   X        e  -px1m1a1  archive  target\  members
//   D        d  -p        archive  " "      members
//
// `members` is "@" and the response file (one member path a line) when
// members are marked, else the cursor member's path (member_names.h: no
// member LHA would not take for exactly itself is ever handed over). LHA
// runs below the Short header, its output readable until the any-key
// pop-up is answered.
#pragma once

#include <string>
#include <vector>

namespace zav {

// Operations of RunLhaOnMembers.
inline constexpr int kExtractFlat = 'U';
inline constexpr int kExtractWithDirectories = 'X';
inline constexpr int kDeleteMembers = 0;

// Shows operation message n (15 delete, 16 extract, 17 create) about
// "ﾏｰｸ ﾌｧｲﾙ" (the page drawn again without the cursor bar) when members
// are marked, else about the cursor member.
void AnnounceOperation(int message);

// Writes the response file of the marked shown members, one argument a
// line in list order. 0 written; 1 after message 4 (a file that could not
// be written whole is deleted).
int WriteMemberResponseFile(const std::vector<std::string>& arguments);

// Runs LHA for the operation on the command's members, named by
// `arguments` (NameCommandMembers), with the target directory in
// `target` for extraction. 0 when LHA was started (its exit status in
// *status), 1 when it cannot be started (message 7) or the response file
// cannot be written (message 4).
int RunLhaOnMembers(int operation, const std::vector<std::string>& arguments,
                    const std::string& target, int* status);

// U and X: 1 when the user cancelled the choice of directory, otherwise 0.
// The list is not changed.
int ExtractMembers(int operation);

// D, after two confirmations. 0 when LHA ran and the list is in step with
// the archive on disk again (read again when it differed); 1 when the user
// declined or nothing was run.
int DeleteMembers();

}  // namespace zav
