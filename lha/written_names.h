// The names members are written under below the target, the same whether
// lha lists or extracts, so that what `lha l` shows is what `lha x` makes.
//
// A member's path is made safe part by part (member_path.h: SafeParts).
// Two members whose stored paths differ may still come out the same:
// characters Shift-JIS lacks and bytes that form none (a Latin-1 name)
// all become "_", and names that differ in the case of ASCII letters
// alone are one name to the MS-DOS services. The later member then gets
// a name of its own, "~2" (or the next free number) before the extension
// of its last part, so that no member is written over another. A member
// stored twice under one path keeps it: the later copy replaces the
// earlier one, as in every archiver. Directory members are never renamed
// (the members inside them name them too).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lzh/header.h"

namespace lha {

struct WrittenName {
  bool safe = false;     // false: refused, see SafeParts
  std::string path;      // the parts below the target, "/" between them
  bool renamed = false;  // kept apart from another member

  // The parts of `path`.
  std::vector<std::string> Parts() const;
};

class WrittenNames {
 public:
  // The name of the next member: called for every member of the archive
  // in order, whether the command selects it or not. `path` is its
  // MemberPathText. Valid until the next call.
  const WrittenName& Next(const lzh::MemberHeader& header,
                          const std::string& path);

 private:
  // Puts `stored` under `key` unless there is a value there; answers the
  // value there and whether it was put.
  std::pair<uint64_t, bool> Take(uint64_t key, uint64_t stored);
  // Where the probe for `key` starts.
  size_t SlotOf(uint64_t key) const;

  WrittenName name_;
  std::vector<std::string> parts_;  // SafeParts' answer, reused
  // The written paths so far, hashed as the MS-DOS services compare them,
  // with the hash of the stored path that took each (two paths of one
  // 64-bit hash would only cost the later one a needless "~2"): open
  // addressing over a power of two of slots, key 0 marking a free one. A
  // listing takes every member's name, so this is kept lean.
  struct Slot {
    uint64_t key = 0;
    uint64_t stored = 0;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1024);
  size_t used_ = 0;
};

}  // namespace lha
