#include "lha/written_names.h"

#include <algorithm>
#include <bit>

#include "lha/member_path.h"
#include "lha/shift_jis_text.h"

namespace lha {
namespace {

struct Hashes {
  uint64_t folded;  // ASCII letters outside double-byte characters as
                    // upper case, as the MS-DOS services compare names
  uint64_t exact;
};

// FNV-1a over the bytes, both ways in one pass.
Hashes HashesOf(std::string_view text) {
  constexpr uint64_t kPrime = 0x100000001B3u;
  Hashes hashes{0xCBF29CE484222325u, 0xCBF29CE484222325u};
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    uint8_t folded = byte;
    if (byte >= 'a' && byte <= 'z') {
      folded = static_cast<uint8_t>(byte - ('a' - 'A'));
    } else if (CharacterLength(text, i) == 2) {
      hashes.folded = (hashes.folded ^ byte) * kPrime;
      hashes.exact = (hashes.exact ^ byte) * kPrime;
      byte = folded = static_cast<uint8_t>(text[++i]);
    }
    hashes.folded = (hashes.folded ^ folded) * kPrime;
    hashes.exact = (hashes.exact ^ byte) * kPrime;
  }
  return hashes;
}

void Join(const std::vector<std::string>& parts, std::string* path) {
  path->clear();
  for (const std::string& part : parts) {
    if (!path->empty()) *path += '/';
    *path += part;
  }
}

// The path with "~N" before the extension of its last part (a leading dot
// starts no extension).
std::string Numbered(const std::string& path, int number) {
  size_t slash = path.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= start) dot = path.size();
  return path.substr(0, dot) + "~" + std::to_string(number) + path.substr(dot);
}

}  // namespace

std::vector<std::string> WrittenName::Parts() const {
  std::vector<std::string> parts;
  for (size_t start = 0; start <= path.size();) {
    size_t slash = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

size_t WrittenNames::SlotOf(uint64_t key) const {
  // The top bits of a Fibonacci hash: every bit of the key counts.
  return key * 0x9E3779B97F4A7C15u >> (64 - std::countr_zero(slots_.size()));
}

std::pair<uint64_t, bool> WrittenNames::Take(uint64_t key, uint64_t stored) {
  if (key == 0) key = 1;
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.key != 0) Take(slot.key, slot.stored);
    }
  }
  size_t mask = slots_.size() - 1;
  for (size_t i = SlotOf(key);; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.key == key) return {slot.stored, false};
    if (slot.key == 0) {
      slot = {key, stored};
      ++used_;
      return {stored, true};
    }
  }
}

const WrittenName& WrittenNames::Next(const lzh::MemberHeader& header,
                                      const std::string& path) {
  // Members of one path (as MemberPathText reads it) are copies of one
  // file. Mostly the path needs nothing made safe and is the written one:
  // its slot is fetched into the cache meanwhile.
  Hashes of_path = HashesOf(path);
  __builtin_prefetch(&slots_[SlotOf(of_path.folded)]);
  name_.renamed = false;
  name_.safe = true;
  uint64_t written = of_path.folded;
  if (IsPlainPath(path)) {
    name_.path = path;
  } else {
    name_.safe = SafeParts(path, &parts_);
    Join(parts_, &name_.path);
    if (!name_.safe) return name_;
    if (name_.path != path) written = HashesOf(name_.path).folded;
  }
  auto [taken_by, added] = Take(written, of_path.exact);
  if (added || taken_by == of_path.exact || header.is_directory()) {
    return name_;
  }
  std::string unnumbered = name_.path;
  for (int number = 2;; ++number) {
    name_.path = Numbered(unnumbered, number);
    // A second copy of a renamed member takes the name the first got.
    auto [other, free] = Take(HashesOf(name_.path).folded, of_path.exact);
    if (free || other == of_path.exact) break;
  }
  name_.renamed = true;
  return name_;
}

}  // namespace lha
