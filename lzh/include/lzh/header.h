// Member headers: the record that describes one member of an LZH archive,
// and its conversion from and to the bytes of header levels 0 to 3.
//
// A member is a header followed by its packed data. Four header layouts are
// in use (offsets from the first header byte, sizes little-endian):
//
//   level 0: [0] S = base length - 2, [1] checksum, [2..6] method id,
//            [7] packed size, [11] original size, [15] DOS time, [17] DOS
//            date, [19] attribute, [20] 0, [21] name length N, [22] name
//            with "\" separators, then the data CRC and, from some
//            archivers, an OS id and Unix extras up to S + 2.
//   level 1: as level 0 with [20] 1; after the name the data CRC, the OS id
//            and the size word of the first extended header, which ends the
//            base header. Extended headers follow it and count in the
//            packed size.
//   level 2: [0] total header length, [2..6] method id, [7] packed size,
//            [11] original size, [15] Unix time, [19] 20h, [20] 2, [21]
//            data CRC, [23] OS id, [24] size word of the first extended
//            header; extended headers fill the rest.
//   level 3: as level 2 with [0] 4 (the word size), 32-bit sizes in the
//            chain and the total header length at [24].
//
// An extended header is: type byte, data, size of the next one (0 ends the
// chain); its size counts all three. Level 0/1 headers carry a checksum
// (byte sum of the base header after its first two bytes); level 2 may
// carry a CRC-16 of the whole header in extended header 00h.
//
// Paths: the reader keeps the stored bytes (`name`, `directory`) and joins
// them into `path`, with "/" between components (a "\" outside a Shift-JIS
// double-byte character and every FFh become "/"). The bytes are whatever
// the archiver used (Shift-JIS from MS-DOS, often UTF-8 or EUC-JP from Unix;
// `os_id` tells which world); converting them is the caller's business. The
// writer uses `path` alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lzh/method.h"
#include "lzh/result.h"

namespace lzh {

// OS ids of the archivers most often met (byte 23 of level 2/3 headers).
inline constexpr uint8_t kOsMsDos = 'M';
inline constexpr uint8_t kOsUnix = 'U';
inline constexpr uint8_t kOsOs2 = '2';
inline constexpr uint8_t kOsOs9 = '9';
inline constexpr uint8_t kOsOs9_68k = 'K';
inline constexpr uint8_t kOsAmiga = 'A';
inline constexpr uint8_t kOsMac = 'm';
inline constexpr uint8_t kOsJava = 'J';

// The longest header the reader accepts, extended headers included.
inline constexpr uint32_t kMaxHeaderLength = 256 * 1024;

struct MemberHeader {
  uint8_t level = 2;            // 0 to 3 (the writer: 0 to 2)
  char method_id[6] = "-lh5-";  // the five id bytes, NUL-terminated
  uint64_t packed_size = 0;     // data only, extended headers excluded
  uint64_t original_size = 0;
  // The time stamp. Level 0/1 base headers hold an MS-DOS date and time
  // (local time); level 2/3 base headers, and the 54h extended header of
  // level 0/1 archives from Unix, a Unix time (seconds since 1970, UTC).
  std::optional<uint32_t> dos_time;  // date << 16 | time
  std::optional<uint32_t> unix_time;
  uint8_t attribute = 0x20;           // MS-DOS attribute byte
  uint8_t os_id = kOsMsDos;           // 0 when a level-0 header has none
  std::optional<uint16_t> data_crc;   // absent only in old level-0 headers
  std::optional<uint16_t> unix_mode;  // 50h, or the level-0 Unix extras
  std::optional<uint16_t> unix_uid;   // 51h
  std::optional<uint16_t> unix_gid;
  std::string unix_user;   // 53h
  std::string unix_group;  // 52h

  std::string name;       // the stored file-name bytes
  std::string directory;  // the stored directory bytes (02h), raw
  std::string path;       // joined, "/" separators; see the file comment
  // The path as the Unicode name headers give it (44h the file name, 45h
  // the directory, UTF-16LE, FFFFh after each directory component), in
  // UTF-8 with "/" separators; empty unless every stored part of the path
  // has its Unicode form there.
  std::string unicode_path;
  // Unix symbolic links are -lhd- members named "link|target": `path` is
  // the link, this its target (raw bytes); empty for everything else.
  std::string link_target;
  // The stored path ends in a separator, without a file name: a directory
  // whatever the method says (LhA 1.22 for the Amiga stores directories as
  // empty -lh0- members so). Set by the reader.
  bool names_directory = false;

  // Where the member lies in the archive (filled by the reader).
  uint64_t header_offset = 0;
  uint32_t header_length = 0;
  uint64_t data_offset = 0;
  // Level 2/3: whether an 00h header CRC was present (and checked).
  bool has_header_crc = false;

  // The method, or nullptr when the id is not one we know.
  const MethodInfo* method() const;
  // A -lhd- member, or one whose path names a directory.
  bool is_directory() const;
};

// What ParseHeader checks besides the layout: the level-0/1 checksum and
// the level-2/3 header CRC (kVerify), or nothing more (kTrust: for a
// listing that takes each header at its word and never reads the data;
// it is spared computing them).
enum class HeaderCheck : uint8_t { kVerify, kTrust };

// Parses the header that starts at bytes[0]. On kOk *header is filled
// (header_offset aside: positions are relative to bytes[0]). kTruncated
// means the header continues past `bytes` and `*needed` (when given) is a
// length worth retrying with; kBadHeader that it is malformed;
// kHeaderChecksum (only with kVerify) that it is complete and filled in but
// its checksum or CRC does not match. A first byte 0 (the end mark) is
// kBadHeader; callers test for it first.
Result ParseHeader(std::span<const uint8_t> bytes, MemberHeader* header,
                   size_t* needed = nullptr,
                   HeaderCheck check = HeaderCheck::kVerify);

// Serialises `header` at header.level (0, 1 or 2) with its checksum or
// CRC. Sizes above 4 GiB and paths that do not fit the level give
// kSizeMismatch and kBadHeader. The result's length depends only on the
// path, the level and which optional fields are set, so a header can be
// written with provisional sizes and CRC and rewritten in place later.
Result BuildHeader(const MemberHeader& header, std::vector<uint8_t>* out);

}  // namespace lzh
