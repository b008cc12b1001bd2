// The places members are written to: the target directory and the
// directories of member paths below it.
//
// The target is the user's choice and may be reached through links. Below
// it nothing is followed: a directory part that is a symbolic link (one an
// archive made earlier, or one planted there) refuses the member, so no
// member path leads anywhere else than into the target's own tree.
#pragma once

#include <string>
#include <vector>

namespace lha {

// Makes the directory `folder` (a DOS path, maybe ending in "\") and the
// ones above it that are missing. False when it cannot be made or a file
// is in the way.
bool MakeFolder(const std::string& folder);

// The DOS path of the member parts below the target ("" for the current
// directory): target, then the parts with "\" between them.
std::string MemberFilePath(const std::string& target,
                           const std::vector<std::string>& parts);

// Makes the first `count` parts below the target as directories where
// missing. False, with *failure saying why, when one is a symbolic link,
// is a file, or cannot be made.
bool MakeMemberFolders(const std::string& target,
                       const std::vector<std::string>& parts, size_t count,
                       std::string* failure);

}  // namespace lha
