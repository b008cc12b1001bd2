// The 8.3 DOS names of host entries (platform/msdos only).
//
// Every entry of a host folder gets a DOS name, upper case, unique in its
// folder:
//   1. Natural name: a host name that is valid UTF-8 and whose Shift-JIS
//      (CP932) form, with its ASCII letters upper-cased, is a valid 8.3 name
//      keeps that form ("readme.txt" is README.TXT, "日記.txt" is 日記.TXT).
//      Valid: 1-8 bytes, optionally '.' and 1-3 bytes, none of the bytes
//      below 21h, 7Fh and " * + , . / : ; < = > ? [ \ ] | except the one dot.
//   2. When several host names share a natural name (names differing only
//      in case), the one already spelled exactly so wins, otherwise the
//      first in byte order; the others get aliases.
//   3. Alias: every other name (long, not UTF-8, characters CP932 lacks or
//      DOS forbids, a lost clash) becomes BASIS~N.EXT: the basis is the
//      Shift-JIS form without leading dots, blanks and inner dots, upper
//      case, forbidden or unconvertible bytes as '_', up to 6 bytes before
//      "~N" (fewer for a longer N); EXT is the text after the last dot, up
//      to 3 bytes. N is the lowest number not yet taken in the folder, given
//      in byte order of the host names: "LongName.txt" is LONGNA~1.TXT.
// A fresh derivation depends on the folder's listing alone, so every
// process that lists the same folder gets the same names. A table that is
// refreshed keeps the names it gave: entries that appear later get names
// that are still free, and the name of an entry that went away is not given
// to another entry (a natural name is, since it belongs to the spelling).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

// The natural 8.3 name of a host name, if it has one.
std::optional<std::string> NaturalDosName(std::string_view host_name);

// Basis and extension of a host name's alias (rule 3 above).
struct AliasBasis {
  std::string base;  // at most 6 bytes, never empty
  std::string ext;   // at most 3 bytes, may be empty
};
AliasBasis AliasBasisOf(std::string_view host_name);
std::string AliasName(const AliasBasis& basis, int number);

// The Shift-JIS form of a host name (sjis::FromUtf8).
std::string ShiftJisOf(std::string_view host_name, bool* ok);

// The UTF-8 form of DOS text (sjis::ToUtf8).
std::string Utf8Of(std::string_view shift_jis);

// Whether a DOS name (upper case) is a valid 8.3 name.
bool IsValidShortName(std::string_view dos_name);

// Host names as a folder is read, packed into one block: name i is a view
// of the block (never empty), with what the reading told of its kind: an
// entry that is known to be no directory (a file, a FIFO, a device; not a
// link, which may lead to one) is marked so.
class HostListing {
 public:
  void Add(std::string_view name, bool not_directory = false);
  size_t size() const { return starts_.size(); }
  std::string_view operator[](size_t i) const;
  bool NotDirectory(size_t i) const { return not_directory_[i]; }

 private:
  friend class NameTable;
  std::string text_;              // the names, each followed by a NUL
  std::vector<uint32_t> starts_;  // where each name starts in text_
  std::vector<bool> not_directory_;
};

// The names a table has given, in one block: entry i has a host name and
// its DOS name, 20 bytes and the host name's bytes. Entries are only ever
// added and their names never change once the call that made them returns,
// so a search may hold the store and read the entries it was given while
// the table goes on; a table that starts afresh starts a new store. After a
// fresh derivation (NameTable::Derive) entries 0 to n - 1 are the listing in
// byte order of the host names. A host name is followed by a NUL, so its
// data() serves as a C string.
class NameStore {
 public:
  uint32_t size() const { return static_cast<uint32_t>(entries_.size()); }
  std::string_view HostName(uint32_t i) const {
    return std::string_view(text_.data() + entries_[i].host,
                            entries_[i].host_length);
  }
  std::string_view DosName(uint32_t i) const {
    return std::string_view(entries_[i].dos, entries_[i].dos_length);
  }
  // Whether the latest listing told that the entry is no directory (an
  // entry made since, or one it could not tell, is not).
  bool NotDirectory(uint32_t i) const {
    return (entries_[i].state & kNotDirectory) != 0;
  }

 private:
  friend class NameTable;
  struct Entry {
    uint32_t host;         // offset of the host name in text_
    uint16_t host_length;  // host names are at most 255 bytes on the host
    uint8_t dos_length;    // 0 while the entry has no DOS name yet
    uint8_t state;         // kBound, kPresent (NameTable's), kNotDirectory
    char dos[12];          // 8 + '.' + 3 bytes, not NUL-terminated
  };
  static constexpr uint8_t kNotDirectory = 0x04;
  std::string text_;  // the host names, each followed by a NUL
  std::vector<Entry> entries_;
};

// Empties a slot of a table with linear probing and moves back the slots
// after it that could not take their home slot, so that every probe still
// meets its key before an empty slot. `taken` tells a used slot; an empty
// one is Slot().
template <typename Slot, typename Taken>
void EmptySlot(std::vector<Slot>& slots, size_t hole, Taken taken) {
  const size_t mask = slots.size() - 1;
  slots[hole] = Slot();
  for (size_t i = (hole + 1) & mask; taken(slots[i]); i = (i + 1) & mask) {
    size_t home = slots[i].tag & mask;
    bool stays =
        hole <= i ? hole < home && home <= i : hole < home || home <= i;
    if (stays) continue;
    slots[hole] = slots[i];
    slots[i] = Slot();
    hole = i;
  }
}

// Entry numbers of a store by one of their names: open addressing with
// linear probing, never more than three quarters full. A slot keeps 32 bits
// of the name's hash beside the entry, so a probe past another name is
// decided without reading that entry, and the table grows without hashing
// the names again.
class NameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  // `name_of(entry)` gives the name an entry is indexed by.
  template <typename NameOf>
  uint32_t Find(std::string_view name, const NameOf& name_of) const;
  void Insert(uint32_t entry, std::string_view name);  // name not indexed
  // Room for `count` entries in all without growing again.
  void Reserve(size_t count);
  void Erase(uint32_t entry, std::string_view name);
  void Clear();
  // Starts fetching the slot a look-up of `name` reads first.
  void Prefetch(std::string_view name) const;

 private:
  struct Slot {
    uint32_t entry = kNone;
    uint32_t tag = 0;  // the name's hash; its low bits are the home slot
  };
  void Rebuild(size_t slots);

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

// Text keys to small values (trivially copyable), open addressing with
// linear probing over one block of text: no allocation per key, and a probe
// past another key is decided by 32 bits of its hash. Pointers to values
// last until the next insertion. Text kept with Keep lasts until Clear.
template <typename Value>
class TextMap {
 public:
  Value* Find(std::string_view key);
  void Prefetch(std::string_view key) const;
  // The value of `key`, Value{} when it is new.
  Value& operator[](std::string_view key);
  void Erase(std::string_view key);
  void Clear();
  // Text kept beside the keys (what a value names), by offset and length.
  uint32_t Keep(std::string_view text);
  std::string_view Text(uint32_t at, size_t length) const {
    return std::string_view(text_.data() + at, length);
  }
  // Bytes of the block no key or kept text uses any more.
  size_t Unused() const { return text_.size() - used_; }
  size_t Used() const { return used_; }
  void Unkeep(size_t length) { used_ -= length; }

 private:
  static constexpr uint32_t kFree = UINT32_MAX;
  struct Slot {
    uint32_t key = kFree;  // offset of the key in text_
    uint32_t length = 0;
    uint32_t tag = 0;
    Value value{};
  };
  size_t Probe(std::string_view key, uint32_t tag) const;
  void Grow();

  std::string text_;
  std::vector<Slot> slots_;
  size_t count_ = 0;
  size_t used_ = 0;
};

// The bindings between the host names of one folder and their DOS names.
// A binding may belong to an entry that is gone: it keeps the entry's DOS
// name from passing to another entry.
class NameTable {
 public:
  NameTable();

  // Gives a DOS name to every name of `listing` (the folder's current host
  // names, any order) that has none; keeps the names already given.
  void Bind(HostListing listing);
  void Bind(const std::vector<std::string>& listing);
  // Clear and Bind: the names any process derives from the listing alone.
  // A table that has not changed since it was derived from the same
  // listing keeps its store. True when a DOS name it had given now names
  // another entry, or an entry it had named now has another name.
  bool Derive(HostListing listing);
  // One entry more or less, as Bind with the listing so changed would do;
  // Add answers whether the entry was not in the folder before.
  bool Add(std::string_view host_name);
  void Remove(std::string_view host_name);
  // Forgets every binding, so that the next Bind derives afresh.
  void Clear();

  std::optional<std::string_view> DosNameOf(std::string_view host) const;
  std::optional<std::string_view> HostNameOf(std::string_view dos) const;
  // Whether the host name is bound and its entry is in the folder now.
  bool IsPresent(std::string_view host_name) const;
  // Starts fetching what looking `host_name` and the DOS name `dos` up and
  // adding an entry read first: a folder's table comes back to the cache
  // long after it was last used when members take turns in folders.
  void Prefetch(std::string_view host_name, std::string_view dos) const;
  // Calls `visit(host_name)` for every entry in the folder now.
  template <typename Visit>
  void ForEachPresent(const Visit& visit) const;

  // The store of the names; views of it last until the table changes.
  std::shared_ptr<const NameStore> Store() const { return store_; }

 private:
  static constexpr uint8_t kBound = 0x01;
  static constexpr uint8_t kPresent = 0x02;

  uint32_t FindHost(std::string_view host) const;
  uint32_t FindDos(std::string_view dos) const;
  uint32_t NewEntry(std::string_view host_name);
  // Marks the entry present, with the kind listing name i was read with.
  void SetKind(uint32_t entry, const HostListing& listing, uint32_t i);
  void Take(uint32_t entry, std::string_view dos_name);
  void Unbind(uint32_t entry);
  // Whether a new entry may have `dos_name`: free, or kept for an entry
  // that is gone (then freed).
  bool Claim(std::string_view dos_name);
  void TakeAlias(uint32_t entry);
  // New entries for the names `fresh` of the listing (byte order), named.
  void AddNames(HostListing listing, const std::vector<uint32_t>& fresh);
  void NameNewEntries(uint32_t first);
  void DropGoneBindings();

  std::shared_ptr<NameStore> store_;
  NameIndex by_host_, by_dos_;
  size_t bound_ = 0;
  size_t present_ = 0;
  bool derived_ = false;  // unchanged since a fresh derivation
  TextMap<int> next_number_;  // per alias basis (base, NUL, extension)
};

template <typename Visit>
void NameTable::ForEachPresent(const Visit& visit) const {
  for (uint32_t i = 0; i < store_->size(); ++i)
    if (store_->entries_[i].state & kPresent) visit(store_->HostName(i));
}

inline uint32_t TagOf(std::string_view text) {
  uint64_t hash = std::hash<std::string_view>()(text);
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

template <typename NameOf>
uint32_t NameIndex::Find(std::string_view name, const NameOf& name_of) const {
  if (slots_.empty()) return kNone;
  const uint32_t tag = TagOf(name);
  const size_t mask = slots_.size() - 1;
  for (size_t i = tag & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.entry == kNone) return kNone;
    if (slot.tag == tag && name_of(slot.entry) == name) return slot.entry;
  }
}

inline void NameIndex::Prefetch(std::string_view name) const {
  if (!slots_.empty())
    __builtin_prefetch(&slots_[TagOf(name) & (slots_.size() - 1)]);
}

template <typename Value>
void TextMap<Value>::Prefetch(std::string_view key) const {
  if (!slots_.empty())
    __builtin_prefetch(&slots_[TagOf(key) & (slots_.size() - 1)]);
}

template <typename Value>
size_t TextMap<Value>::Probe(std::string_view key, uint32_t tag) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = tag & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.key == kFree ||
        (slot.tag == tag && Text(slot.key, slot.length) == key))
      return i;
  }
}

template <typename Value>
Value* TextMap<Value>::Find(std::string_view key) {
  if (slots_.empty()) return nullptr;
  Slot& slot = slots_[Probe(key, TagOf(key))];
  return slot.key == kFree ? nullptr : &slot.value;
}

template <typename Value>
Value& TextMap<Value>::operator[](std::string_view key) {
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  const uint32_t tag = TagOf(key);
  Slot& slot = slots_[Probe(key, tag)];
  if (slot.key == kFree) {
    slot.key = Keep(key);
    slot.length = static_cast<uint32_t>(key.size());
    slot.tag = tag;
    slot.value = Value{};
    ++count_;
  }
  return slot.value;
}

template <typename Value>
void TextMap<Value>::Erase(std::string_view key) {
  if (slots_.empty()) return;
  size_t hole = Probe(key, TagOf(key));
  if (slots_[hole].key == kFree) return;
  used_ -= slots_[hole].length;
  EmptySlot(slots_, hole, [](const Slot& slot) { return slot.key != kFree; });
  --count_;
}

template <typename Value>
void TextMap<Value>::Clear() {
  std::string().swap(text_);
  std::vector<Slot>().swap(slots_);
  count_ = 0;
  used_ = 0;
}

template <typename Value>
uint32_t TextMap<Value>::Keep(std::string_view text) {
  uint32_t at = static_cast<uint32_t>(text_.size());
  text_.append(text);
  used_ += text.size();
  return at;
}

template <typename Value>
void TextMap<Value>::Grow() {
  std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == kFree) continue;
    size_t i = slot.tag & mask;
    while (slots_[i].key != kFree) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace dos::host
