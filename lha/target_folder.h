// The places members are written to: the target directory and the
// directories of member paths below it.
//
// The target is the user's choice and may be reached through links. Below
// it nothing is followed: every directory, file and attribute below the
// target is made through the services that enter a path part by part and
// never through a symbolic link, so no member path leads anywhere else than
// into the target's own tree, even when a directory is swapped for a link
// while lha runs. A link met on the way (one an archive made earlier, or
// one planted there) refuses the member.
#pragma once

#include <string>
#include <vector>

namespace lha {

// Makes the directory `folder` (a DOS path, maybe ending in "\") and the
// ones above it that are missing. False when it cannot be made or a file
// is in the way.
bool MakeFolder(const std::string& folder);

// The DOS path of the member parts below the target ("" for the current
// directory): target, then the parts with "\" between them. With an empty
// target, the path relative to it, as the services below a folder take it.
std::string MemberFilePath(const std::string& target,
                           const std::vector<std::string>& parts);

// The target as the services below a folder take it ("." for "").
std::string TargetFolder(const std::string& target);

// Makes the first `count` parts below the target as directories where
// missing. False, with *failure saying why, when one is a symbolic link,
// is a file, or cannot be made.
bool MakeMemberFolders(const std::string& target,
                       const std::vector<std::string>& parts, size_t count,
                       std::string* failure);

// Whether one of the first `count` parts below the target is a symbolic
// link (to say why something below it could not be made).
bool LinkInTheWay(const std::string& target,
                  const std::vector<std::string>& parts, size_t count);

}  // namespace lha
