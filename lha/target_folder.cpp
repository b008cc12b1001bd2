#include "lha/target_folder.h"

#include <algorithm>
#include <string_view>

#include "lha/shift_jis_text.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"

namespace lha {
namespace {

// Enough for the directories an archive's members take turns in, and for
// the marks and last directories of a deep way; far fewer than the
// descriptors a process may hold.
constexpr size_t kFoldersHeld = 192;
constexpr size_t kMarkEvery = 64;

enum class Place { kFolder, kMissing, kOther };

// What is at a path, links followed: asked of the entry alone, since
// listing the folder for every member would cost a read of all its names.
Place PlaceOf(const std::string& path) {
  int attribute = dos::GetAttributes(path.empty() ? "." : path.c_str());
  if (attribute < 0) return Place::kMissing;
  return attribute & dos::kAttrDirectory ? Place::kFolder : Place::kOther;
}

bool Make(const std::string& path) {
  switch (PlaceOf(path)) {
    case Place::kFolder:
      return true;
    case Place::kOther:
      return false;
    case Place::kMissing:
      break;
  }
  return dos::MakeDirectory(path.c_str()) == 0 ||
         PlaceOf(path) == Place::kFolder;
}

std::string KeyOf(const std::vector<std::string>& parts, size_t count) {
  std::string key;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) key += '\0';
    key += parts[i];
  }
  return key;
}

// Why the directory `name` of `folder` could not be entered.
std::string WhyNotEntered(int folder, const std::string& name, bool make) {
  dos::EntryLook look;
  if (dos::LookInFolder(folder, name.c_str(), &look) != 0)
    return make ? "its directory cannot be made" : "its directory is gone";
  if (look.link) return "a symbolic link is in the way";
  if (!(look.attribute & dos::kAttrDirectory))
    return "a file is in the way of its directory";
  return "its directory cannot be made";
}

}  // namespace

bool MakeFolder(const std::string& folder) {
  std::string prefix;
  bool ok = true;
  bool seen_part = false;
  ForEachCharacter(folder, [&](std::string_view c) {
    if ((c == "\\" || c == "/") && seen_part && ok) ok = Make(prefix);
    if (c != "\\" && c != "/" && c != ":") seen_part = true;
    prefix.append(c);
  });
  if (ok && seen_part && !NamesDirectory(prefix)) ok = Make(prefix);
  return ok;
}

MemberFolders::MemberFolders(std::string target) : target_(std::move(target)) {}

MemberFolders::~MemberFolders() {
  CloseAll();
  if (target_handle_ >= 0) dos::CloseFolder(target_handle_);
}

void MemberFolders::CloseAll() {
  for (auto& [key, held] : held_) dos::CloseFolder(held.handle);
  held_.clear();
  last_.clear();
  last_handle_ = -1;
}

int MemberFolders::Folder(const std::vector<std::string>& parts, size_t count,
                          std::string* failure, Missing missing) {
  bool make = missing == kMake;
  int handle = Enter(parts, count, failure, make);
  if (handle == -dos::kTooManyOpenFiles) {
    CloseAll();  // the host allows fewer than were kept
    handle = Enter(parts, count, failure, make);
  }
  if (handle < 0 && failure->empty()) *failure = "its directory cannot be made";
  return handle;
}

const MemberFolders::Held* MemberFolders::Find(
    const std::vector<std::string>& parts, size_t count) {
  auto found = held_.find(KeyOf(parts, count));
  if (found == held_.end()) return nullptr;
  found->second.last_use = ++clock_;
  return &found->second;
}

int MemberFolders::Enter(const std::vector<std::string>& parts, size_t count,
                         std::string* failure, bool make) {
  failure->clear();
  if (target_handle_ < 0) {
    target_handle_ = dos::OpenFolder(target_.empty() ? "." : target_.c_str());
    if (target_handle_ < 0) return target_handle_;
  }
  if (count == 0) return target_handle_;
  // The deepest held folder on the way: the folder itself, its parent, the
  // last one answered when it lies on the way, the deepest mark held; else
  // the target.
  size_t depth = 0;
  int from = target_handle_;
  if (const Held* held = Find(parts, count)) {
    depth = count;
    from = held->handle;
  } else if (const Held* parent = count > 1 ? Find(parts, count - 1) : nullptr) {
    depth = count - 1;
    from = parent->handle;
  } else if (last_handle_ >= 0 && last_.size() < count &&
             std::equal(last_.begin(), last_.end(), parts.begin())) {
    depth = last_.size();
    from = last_handle_;
  } else {
    for (size_t mark = (count - 1) / kMarkEvery * kMarkEvery; mark > 0;
         mark -= kMarkEvery) {
      if (const Held* marked = Find(parts, mark)) {
        depth = mark;
        from = marked->handle;
        break;
      }
    }
  }
  // Of the folders on the way, the last ones and every 64th stay open;
  // the others are closed as soon as the next is open.
  int folder = from;
  bool kept = true;  // `folder` is held (or the target)
  for (; depth < count; ++depth) {
    int next = dos::EnterFolder(folder, parts[depth].c_str(), make);
    if (next < 0) {
      if (next != -dos::kTooManyOpenFiles)
        *failure = WhyNotEntered(folder, parts[depth], make);
      if (!kept) dos::CloseFolder(folder);
      return next;
    }
    if (!kept) dos::CloseFolder(folder);
    folder = next;
    size_t reached = depth + 1;
    kept = reached == count || reached % kMarkEvery == 0 ||
           count - reached < kMarkEvery;
    if (kept) Keep(KeyOf(parts, reached), folder);
  }
  last_.assign(parts.begin(), parts.begin() + count);
  last_handle_ = folder;
  return folder;
}

void MemberFolders::Keep(std::string key, int handle) {
  if (auto same = held_.find(key); same != held_.end()) {
    Drop(same);
  } else if (held_.size() >= kFoldersHeld) {
    auto oldest = std::min_element(
        held_.begin(), held_.end(), [](const auto& a, const auto& b) {
          return a.second.last_use < b.second.last_use;
        });
    Drop(oldest);
  }
  held_.emplace(std::move(key), Held{handle, ++clock_});
}

void MemberFolders::Drop(std::unordered_map<std::string, Held>::iterator at) {
  if (at->second.handle == last_handle_) {
    last_.clear();
    last_handle_ = -1;
  }
  dos::CloseFolder(at->second.handle);
  held_.erase(at);
}

}  // namespace lha
