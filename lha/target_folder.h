// The places members are written to: the target directory and the
// directories of member paths below it.
//
// The target is the user's choice and may be reached through links. Below
// it nothing is followed: each directory of a member path is entered from
// the one above it, held open, and never through a symbolic link, and the
// member's file is made in the directory held open (dos::EnterFolder and
// the ...InFolder services), so no member path leads anywhere else than
// into the target's own tree, even when a directory is swapped for a link
// while lha runs. A link met on the way refuses the member.
//
// The directories of recent members stay open, and a member's directory is
// entered from the deepest of them on its way: a member beside the one
// before costs no step, one a directory deeper costs one. Of a long way,
// the last directories and every 64th stay open too, so that going back up
// a deep path costs at most 64 steps a directory: extraction stays linear
// in the depth of its paths and in the number of members.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace lha {

// Makes the directory `folder` (a DOS path, maybe ending in "\") and the
// ones above it that are missing. False when it cannot be made or a file
// is in the way.
bool MakeFolder(const std::string& folder);

class MemberFolders {
 public:
  // `target`: a DOS path, "" for the current directory.
  explicit MemberFolders(std::string target);
  ~MemberFolders();
  MemberFolders(const MemberFolders&) = delete;
  MemberFolders& operator=(const MemberFolders&) = delete;

  enum Missing { kMake, kExisting };

  // The folder handle of the first `count` parts below the target (the
  // target itself for 0), made as directories where missing (kMake); it
  // stays open until a later call. < 0, with *failure saying why, when a
  // part is a symbolic link or a file, or cannot be made (or is missing).
  int Folder(const std::vector<std::string>& parts, size_t count,
             std::string* failure, Missing missing = kMake);

 private:
  struct Held {
    int handle;
    uint64_t last_use;
  };

  int Enter(const std::vector<std::string>& parts, size_t count,
            std::string* failure, bool make);
  const Held* Find(const std::vector<std::string>& parts, size_t count);
  void Keep(std::string key, int handle);
  void Drop(std::unordered_map<std::string, Held>::iterator at);
  void CloseAll();

  std::string target_;
  int target_handle_ = -1;
  // Folders held, by their parts joined with NULs (no part holds one).
  std::unordered_map<std::string, Held> held_;
  std::vector<std::string> last_;  // the parts of the folder answered last
  int last_handle_ = -1;
  uint64_t clock_ = 0;
};

}  // namespace lha
