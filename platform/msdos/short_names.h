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

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

// The Shift-JIS form of a host name (sjis::FromUtf8, without the converter
// for plain ASCII, which most names are).
std::string ShiftJisOf(std::string_view host_name, bool* ok);

// The UTF-8 form of DOS text (sjis::ToUtf8, sparing plain ASCII).
std::string Utf8Of(std::string_view shift_jis);

// Whether a DOS name (upper case) is a valid 8.3 name.
bool IsValidShortName(std::string_view dos_name);

// The bindings between the host names of one folder and their DOS names.
class NameTable {
 public:
  // Gives a DOS name to every name of `listing` (the folder's current host
  // names, any order) that has none; keeps the names already given.
  void Bind(const std::vector<std::string>& listing);
  // One entry more or less, as Bind with the listing so changed would do.
  void Add(const std::string& host_name);
  void Remove(const std::string& host_name);
  // Forgets every binding, so that the next Bind derives afresh.
  void Clear();

  // nullptr when not bound. A binding may belong to an entry that is gone.
  const std::string* DosNameOf(const std::string& host_name) const;
  const std::string* HostNameOf(const std::string& dos_name) const;
  size_t size() const { return dos_of_host_.size(); }

 private:
  void Take(const std::string& host_name, const std::string& dos_name);
  // Whether a new entry may have `dos_name`: free, or kept for an entry that
  // is gone (then freed).
  bool Claim(const std::string& dos_name);
  void TakeAlias(const std::string& host_name);

  std::unordered_map<std::string, std::string> dos_of_host_;
  std::unordered_map<std::string, std::string> host_of_dos_;
  std::unordered_set<std::string> present_;           // the entries there now
  std::unordered_map<std::string, int> next_number_;  // per alias basis
};

}  // namespace dos::host
