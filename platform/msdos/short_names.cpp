#include "platform/msdos/short_names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/msdos/dos_path.h"
#include "platform/sjis.h"

namespace dos::host {
namespace {

constexpr size_t kBaseBytes = 8;
constexpr size_t kExtBytes = 3;
constexpr size_t kAliasBasisBytes = 6;

bool IsTrailByte(uint8_t byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// A single byte that an 8.3 name may not hold ('.' aside).
bool IsForbiddenByte(uint8_t byte) {
  return byte < 0x21 || byte == 0x7F || byte == 0x80 || byte == 0xA0 ||
         byte >= 0xFD || std::strchr("\"*+,/:;<=>?[\\]|", byte) != nullptr;
}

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

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string Utf8Of(std::string_view shift_jis) {
  if (IsAscii(shift_jis)) return std::string(shift_jis);
  return sjis::ToUtf8(shift_jis);
}

std::string ShiftJisOf(std::string_view host_name, bool* ok) {
  *ok = true;
  if (IsAscii(host_name)) return std::string(host_name);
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
  std::string suffix = "~" + std::to_string(number);
  std::string name(CutAt(basis.base, kBaseBytes - suffix.size()));
  name += suffix;
  if (!basis.ext.empty()) name += "." + basis.ext;
  return name;
}

void NameTable::Clear() {
  dos_of_host_.clear();
  host_of_dos_.clear();
  present_.clear();
  next_number_.clear();
}

void NameTable::Take(const std::string& host_name,
                     const std::string& dos_name) {
  dos_of_host_[host_name] = dos_name;
  host_of_dos_[dos_name] = host_name;
}

bool NameTable::Claim(const std::string& dos_name) {
  auto owner = host_of_dos_.find(dos_name);
  if (owner == host_of_dos_.end()) return true;
  if (present_.count(owner->second)) return false;
  dos_of_host_.erase(owner->second);  // the spelling passes on
  host_of_dos_.erase(owner);
  return true;
}

void NameTable::TakeAlias(const std::string& host_name) {
  AliasBasis basis = AliasBasisOf(host_name);
  // Aliases are only given up by Clear, so every lower number is taken.
  int& number = next_number_[basis.base + '\0' + basis.ext];
  if (number == 0) number = 1;
  std::string dos;
  do {
    dos = AliasName(basis, number++);
  } while (host_of_dos_.count(dos));
  Take(host_name, dos);
}

void NameTable::Bind(const std::vector<std::string>& listing) {
  present_ = std::unordered_set<std::string>(listing.begin(), listing.end());
  // Names kept for entries that are gone only stop aliases from moving to
  // another entry; a folder with much churn drops them now and then.
  if (dos_of_host_.size() > 2 * present_.size() + 1024) {
    std::unordered_map<std::string, std::string> kept;
    for (auto& [host, dos] : dos_of_host_)
      if (present_.count(host)) kept.emplace(host, dos);
    Clear();
    present_ = std::unordered_set<std::string>(listing.begin(), listing.end());
    for (auto& [host, dos] : kept) Take(host, dos);
  }

  std::vector<std::string> fresh;
  for (const std::string& host : listing)
    if (!dos_of_host_.count(host)) fresh.push_back(host);
  if (fresh.empty()) return;
  std::sort(fresh.begin(), fresh.end());

  // Natural names first, so that no alias takes the name of an entry.
  std::vector<std::optional<std::string>> natural(fresh.size());
  std::unordered_map<std::string, std::vector<size_t>> claimants;
  for (size_t i = 0; i < fresh.size(); ++i) {
    natural[i] = NaturalDosName(fresh[i]);
    if (natural[i]) claimants[*natural[i]].push_back(i);
  }
  std::vector<bool> needs_alias(fresh.size(), true);
  for (size_t i = 0; i < fresh.size(); ++i) {
    if (!natural[i]) continue;
    auto group = claimants.find(*natural[i]);
    if (group == claimants.end()) continue;  // settled at its first member
    const std::string& dos = group->first;
    if (Claim(dos)) {
      size_t winner = group->second.front();
      std::string spelled = IsAscii(dos) ? dos : sjis::ToUtf8(dos);
      for (size_t member : group->second)
        if (fresh[member] == spelled) winner = member;
      Take(fresh[winner], dos);
      needs_alias[winner] = false;
    }
    claimants.erase(group);
  }
  for (size_t i = 0; i < fresh.size(); ++i)
    if (needs_alias[i]) TakeAlias(fresh[i]);
}

void NameTable::Add(const std::string& host_name) {
  present_.insert(host_name);
  if (dos_of_host_.count(host_name)) return;
  auto natural = NaturalDosName(host_name);
  if (natural && Claim(*natural)) {
    Take(host_name, *natural);
  } else {
    TakeAlias(host_name);
  }
}

void NameTable::Remove(const std::string& host_name) {
  present_.erase(host_name);
}

const std::string* NameTable::DosNameOf(const std::string& host_name) const {
  auto found = dos_of_host_.find(host_name);
  return found == dos_of_host_.end() ? nullptr : &found->second;
}

const std::string* NameTable::HostNameOf(const std::string& dos_name) const {
  auto found = host_of_dos_.find(dos_name);
  return found == host_of_dos_.end() ? nullptr : &found->second;
}

}  // namespace dos::host
