#include "platform/msdos/short_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/msdos/dos_path.h"
#include "platform/sjis.h"

namespace dos::host {
namespace {

constexpr size_t kBaseBytes = 8;
constexpr size_t kExtBytes = 3;
constexpr size_t kAliasBasisBytes = 6;

// The single bytes that an 8.3 name may not hold ('.' aside), as a table:
// every byte of every name is asked.
constexpr std::array<bool, 256> kForbiddenBytes = [] {
  std::array<bool, 256> forbidden{};
  for (int byte = 0; byte < 256; ++byte)
    forbidden[byte] = byte < 0x21 || byte == 0x7F || byte == 0x80 ||
                      byte == 0xA0 || byte >= 0xFD;
  for (char c : std::string_view("\"*+,/:;<=>?[\\]|"))
    forbidden[static_cast<uint8_t>(c)] = true;
  return forbidden;
}();

bool IsForbiddenByte(uint8_t byte) { return kForbiddenBytes[byte]; }

// The bytes of `part` fit for an alias, upper case, at most `limit` bytes;
// a double-byte character that would not fit ends it.
std::string AliasPart(std::string_view part, size_t limit) {
  std::string out;
  for (size_t i = 0; i < part.size() && out.size() < limit; ++i) {
    uint8_t c = static_cast<uint8_t>(part[i]);
    if (IsLeadByte(c) && i + 1 < part.size() &&
        IsTrailByte(static_cast<uint8_t>(part[i + 1]))) {
      if (out.size() + 2 > limit) break;
      out.append(part.substr(i, 2));
      ++i;
    } else if (c == '.' || c == ' ') {
      continue;
    } else if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (IsForbiddenByte(c) || IsLeadByte(c)) {
      out += '_';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The longest prefix of `text` of at most `limit` bytes that does not cut a
// double-byte character.
std::string_view CutAt(std::string_view text, size_t limit) {
  size_t i = 0;
  while (i < text.size()) {
    size_t step = IsLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
    if (i + step > limit) break;
    i += step;
  }
  return text.substr(0, std::min(i, text.size()));
}

// How many characters UTF-8 text holds: the bytes that start one.
size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string Utf8Of(std::string_view shift_jis) {
  return sjis::ToUtf8(shift_jis);
}

std::string ShiftJisOf(std::string_view host_name, bool* ok) {
  return sjis::FromUtf8(host_name, ok);
}

bool IsValidShortName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  size_t base = 0, ext = 0;
  bool dot = false;
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(name[i]);
    size_t bytes = 1;
    if (IsLeadByte(c)) {
      if (i + 1 >= name.size() ||
          !IsTrailByte(static_cast<uint8_t>(name[i + 1])))
        return false;
      bytes = 2;
      ++i;
    } else if (c == '.') {
      if (dot) return false;
      dot = true;
      continue;
    } else if (IsForbiddenByte(c) || (c >= 'a' && c <= 'z')) {
      return false;
    }
    (dot ? ext : base) += bytes;
  }
  return base >= 1 && base <= kBaseBytes && ext <= kExtBytes &&
         (!dot || ext >= 1);
}

std::optional<std::string> NaturalDosName(std::string_view host_name) {
  // Every character takes at least one Shift-JIS byte: most long names,
  // Japanese ones too, end here without being converted.
  if (CharacterCount(host_name) > kBaseBytes + 1 + kExtBytes)
    return std::nullopt;
  if (!sjis::IsUtf8(host_name)) return std::nullopt;
  bool ok = true;
  std::string name = UpperCaseDos(ShiftJisOf(host_name, &ok));
  if (!ok || !IsValidShortName(name)) return std::nullopt;
  return name;
}

AliasBasis AliasBasisOf(std::string_view host_name) {
  bool ok;
  std::string name = ShiftJisOf(host_name, &ok);  // '?' for what CP932 lacks
  std::string_view rest = name;
  while (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
  // A dot is never a second byte, so a plain search finds the real one.
  size_t dot = rest.rfind('.');
  AliasBasis basis;
  if (dot == std::string_view::npos) {
    basis.base = AliasPart(rest, kAliasBasisBytes);
  } else {
    basis.base = AliasPart(rest.substr(0, dot), kAliasBasisBytes);
    basis.ext = AliasPart(rest.substr(dot + 1), kExtBytes);
  }
  if (basis.base.empty()) basis.base = "_";
  return basis;
}

std::string AliasName(const AliasBasis& basis, int number) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  size_t suffix = 1 + static_cast<size_t>(end - digits);  // "~N"
  size_t room = suffix < kBaseBytes ? kBaseBytes - suffix : 0;
  std::string name(CutAt(basis.base, room));
  name += '~';
  name.append(digits, end);
  if (!basis.ext.empty()) {
    name += '.';
    name += basis.ext;
  }
  return name;
}

// --- HostListing -------------------------------------------------------

void HostListing::Add(std::string_view name, bool not_directory) {
  starts_.push_back(static_cast<uint32_t>(text_.size()));
  text_.append(name);
  text_.push_back('\0');
  not_directory_.push_back(not_directory);
}

std::string_view HostListing::operator[](size_t i) const {
  size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
  return std::string_view(text_.data() + starts_[i], end - starts_[i] - 1);
}

// --- NameIndex ---------------------------------------------------------

void NameIndex::Rebuild(size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == kNone) continue;
    size_t i = slot.tag & mask;
    while (slots_[i].entry != kNone) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void NameIndex::Reserve(size_t count) {
  size_t slots = std::max<size_t>(16, slots_.size());
  while (count * 4 > slots * 3) slots *= 2;
  if (slots > slots_.size()) Rebuild(slots);
}

void NameIndex::Insert(uint32_t entry, std::string_view name) {
  Reserve(count_ + 1);
  const uint32_t tag = TagOf(name);
  const size_t mask = slots_.size() - 1;
  size_t i = tag & mask;
  while (slots_[i].entry != kNone) i = (i + 1) & mask;
  slots_[i] = Slot{entry, tag};
  ++count_;
}

void NameIndex::Erase(uint32_t entry, std::string_view name) {
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  size_t hole = TagOf(name) & mask;
  while (slots_[hole].entry != entry) {
    if (slots_[hole].entry == kNone) return;
    hole = (hole + 1) & mask;
  }
  EmptySlot(slots_, hole,
            [](const Slot& slot) { return slot.entry != kNone; });
  --count_;
}

void NameIndex::Clear() {
  std::vector<Slot>().swap(slots_);
  count_ = 0;
}

// --- NameTable ---------------------------------------------------------

NameTable::NameTable() { Clear(); }

void NameTable::Clear() {
  store_ = std::make_shared<NameStore>();
  by_host_.Clear();
  by_dos_.Clear();
  bound_ = 0;
  derived_ = false;
  next_number_.Clear();
}

uint32_t NameTable::FindHost(std::string_view host) const {
  return by_host_.Find(
      host, [this](uint32_t entry) { return store_->HostName(entry); });
}

uint32_t NameTable::FindDos(std::string_view dos) const {
  return by_dos_.Find(
      dos, [this](uint32_t entry) { return store_->DosName(entry); });
}

uint32_t NameTable::NewEntry(std::string_view host_name) {
  NameStore::Entry entry{};
  entry.host = static_cast<uint32_t>(store_->text_.size());
  entry.host_length = static_cast<uint16_t>(host_name.size());
  entry.state = kPresent;
  store_->text_.append(host_name);
  store_->text_.push_back('\0');
  store_->entries_.push_back(entry);
  return store_->size() - 1;
}

void NameTable::SetKind(uint32_t entry, const HostListing& listing,
                        uint32_t i) {
  uint8_t& state = store_->entries_[entry].state;
  state = static_cast<uint8_t>((state & ~NameStore::kNotDirectory) | kPresent);
  if (listing.NotDirectory(i)) state |= NameStore::kNotDirectory;
}

void NameTable::Take(uint32_t entry, std::string_view dos_name) {
  NameStore::Entry& e = store_->entries_[entry];
  // Only an alias numbered beyond 9,999,999 would be longer.
  e.dos_length = static_cast<uint8_t>(std::min(dos_name.size(), sizeof e.dos));
  std::memcpy(e.dos, dos_name.data(), e.dos_length);
  e.state |= kBound;
  ++bound_;
  by_host_.Insert(entry, store_->HostName(entry));
  by_dos_.Insert(entry, store_->DosName(entry));
}

void NameTable::Unbind(uint32_t entry) {
  by_host_.Erase(entry, store_->HostName(entry));
  by_dos_.Erase(entry, store_->DosName(entry));
  store_->entries_[entry].state &= ~kBound;
  --bound_;
}

bool NameTable::Claim(std::string_view dos_name) {
  uint32_t owner = FindDos(dos_name);
  if (owner == NameIndex::kNone) return true;
  if (store_->entries_[owner].state & kPresent) return false;
  Unbind(owner);  // the spelling passes on
  return true;
}

void NameTable::TakeAlias(uint32_t entry) {
  AliasBasis basis = AliasBasisOf(store_->HostName(entry));
  // Aliases are only given up by Clear, so every lower number is taken.
  char key[kAliasBasisBytes + 1 + kExtBytes];
  size_t length = basis.base.size() + 1 + basis.ext.size();
  std::memcpy(key, basis.base.data(), basis.base.size());
  key[basis.base.size()] = '\0';
  std::memcpy(key + basis.base.size() + 1, basis.ext.data(), basis.ext.size());
  int& number = next_number_[std::string_view(key, length)];
  if (number == 0) number = 1;
  std::string dos;
  do {
    dos = AliasName(basis, number++);
  } while (FindDos(dos) != NameIndex::kNone);
  Take(entry, dos);
}

// Entries from `first` on are new, in byte order of their host names.
void NameTable::NameNewEntries(uint32_t first) {
  const uint32_t end = store_->size();
  // Natural names first, so that no alias takes the name of an entry. Of
  // new names sharing a natural name, the one spelled as the name itself
  // wins, else the first; a kept binding of an entry that is gone passes
  // on, one of an entry that is there does not.
  for (uint32_t entry = first; entry < end; ++entry) {
    std::string_view host = store_->HostName(entry);
    std::optional<std::string> natural = NaturalDosName(host);
    if (!natural) continue;
    uint32_t owner = FindDos(*natural);
    if (owner != NameIndex::kNone && owner >= first) {
      // A new name of the same group has it so far.
      if (host != Utf8Of(*natural)) continue;
      Unbind(owner);
    } else if (!Claim(*natural)) {
      continue;
    }
    Take(entry, *natural);
  }
  for (uint32_t entry = first; entry < end; ++entry)
    if (!(store_->entries_[entry].state & kBound)) TakeAlias(entry);
}

// Bindings kept for entries that are gone only stop aliases from moving to
// another entry; a folder with much churn drops them now and then.
void NameTable::DropGoneBindings() {
  std::shared_ptr<NameStore> old = store_;
  Clear();
  for (uint32_t i = 0; i < old->size(); ++i) {
    const NameStore::Entry& e = old->entries_[i];
    if ((e.state & kBound) && (e.state & kPresent))
      Take(NewEntry(old->HostName(i)), old->DosName(i));
  }
}

void NameTable::Bind(const std::vector<std::string>& listing) {
  HostListing packed;
  for (const std::string& name : listing) packed.Add(name);
  Bind(std::move(packed));
}

void NameTable::Bind(HostListing listing) {
  derived_ = false;
  for (NameStore::Entry& e : store_->entries_) e.state &= ~kPresent;
  std::vector<uint32_t> fresh;
  for (uint32_t i = 0; i < listing.size(); ++i) {
    uint32_t entry = FindHost(listing[i]);
    if (entry == NameIndex::kNone)
      fresh.push_back(i);
    else
      SetKind(entry, listing, i);
  }
  if (bound_ > 2 * listing.size() + 1024) DropGoneBindings();
  if (fresh.empty()) return;
  std::sort(fresh.begin(), fresh.end(),
            [&](uint32_t a, uint32_t b) { return listing[a] < listing[b]; });
  AddNames(std::move(listing), fresh);
}

void NameTable::AddNames(HostListing listing,
                         const std::vector<uint32_t>& fresh) {
  const uint32_t first = store_->size();
  if (store_->entries_.empty() && store_->text_.empty()) {
    // A table that starts afresh keeps the block the names were read into.
    store_->entries_.reserve(fresh.size());
    for (uint32_t i : fresh) {
      NameStore::Entry entry{};
      entry.host = listing.starts_[i];
      entry.host_length = static_cast<uint16_t>(listing[i].size());
      store_->entries_.push_back(entry);
      SetKind(store_->size() - 1, listing, i);
    }
    store_->text_ = std::move(listing.text_);
  } else {
    for (uint32_t i : fresh) SetKind(NewEntry(listing[i]), listing, i);
  }
  by_host_.Reserve(bound_ + fresh.size());
  by_dos_.Reserve(bound_ + fresh.size());
  NameNewEntries(first);
}

bool NameTable::Derive(HostListing listing) {
  std::vector<uint32_t> order(listing.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return listing[a] < listing[b]; });
  if (derived_ && store_->size() == order.size()) {
    uint32_t same = 0;
    while (same < order.size() &&
           store_->HostName(same) == listing[order[same]])
      ++same;
    if (same == order.size()) {  // the same names again
      for (uint32_t entry = 0; entry < same; ++entry)
        SetKind(entry, listing, order[entry]);
      return false;
    }
  }
  std::shared_ptr<const NameStore> before = store_;
  Clear();
  AddNames(std::move(listing), order);
  derived_ = true;
  for (uint32_t i = 0; i < before->size(); ++i) {
    std::string_view host = before->HostName(i), dos = before->DosName(i);
    if (dos.empty()) continue;
    auto now_dos = DosNameOf(host);
    auto now_host = HostNameOf(dos);
    if ((now_dos && *now_dos != dos) || (now_host && *now_host != host))
      return true;
  }
  return false;
}

bool NameTable::Add(std::string_view host_name) {
  derived_ = false;
  uint32_t entry = FindHost(host_name);
  if (entry != NameIndex::kNone) {
    uint8_t& state = store_->entries_[entry].state;
    bool was_present = (state & kPresent) != 0;
    state =
        static_cast<uint8_t>((state & ~NameStore::kNotDirectory) | kPresent);
    return !was_present;
  }
  entry = NewEntry(host_name);
  std::optional<std::string> natural = NaturalDosName(host_name);
  if (natural && Claim(*natural))
    Take(entry, *natural);
  else
    TakeAlias(entry);
  return true;
}

void NameTable::Remove(std::string_view host_name) {
  derived_ = false;
  uint32_t entry = FindHost(host_name);
  if (entry != NameIndex::kNone) store_->entries_[entry].state &= ~kPresent;
}

std::optional<std::string_view> NameTable::DosNameOf(
    std::string_view host) const {
  uint32_t entry = FindHost(host);
  if (entry == NameIndex::kNone) return std::nullopt;
  return store_->DosName(entry);
}

std::optional<std::string_view> NameTable::HostNameOf(
    std::string_view dos) const {
  // No DOS name is longer than an entry holds (most long names end here).
  if (dos.size() > sizeof(NameStore::Entry::dos)) return std::nullopt;
  uint32_t entry = FindDos(dos);
  if (entry == NameIndex::kNone) return std::nullopt;
  return store_->HostName(entry);
}

void NameTable::Prefetch(std::string_view host_name,
                         std::string_view dos) const {
  by_host_.Prefetch(host_name);
  if (dos.size() <= sizeof(NameStore::Entry::dos)) by_dos_.Prefetch(dos);
  // Where a new entry and its host name go (a prefetch never faults).
  __builtin_prefetch(store_->entries_.data() + store_->entries_.size(), 1);
  __builtin_prefetch(store_->text_.data() + store_->text_.size(), 1);
}

bool NameTable::IsPresent(std::string_view host_name) const {
  uint32_t entry = FindHost(host_name);
  return entry != NameIndex::kNone &&
         (store_->entries_[entry].state & kPresent) != 0;
}

}  // namespace dos::host
