// The compression methods, named in every member header by a five-byte id
// such as "-lh5-". One table holds what the library knows of each: window
// size, whether the data is stored as is, and what we can do with it.
//
//   id      window  origin
//   -lh0-   -       LHarc/LHA: stored
//   -lh1-   4 KiB   LHarc 1: LZSS, dynamic Huffman
//   -lh2-   8 KiB   LHarc 2: LZSS, dynamic Huffman, positions too
//   -lh3-   8 KiB   LHarc 2: LZSS, static Huffman blocks
//   -lh4-   4 KiB   LHA 2: LZSS, static Huffman blocks
//   -lh5-   8 KiB   LHA 2
//   -lh6-   32 KiB  LHA 2.6x
//   -lh7-   64 KiB  LHA 2.6x
//   -lhx-   512 KiB UNLHA32: -lh7- with a larger window
//   -lk7-   64 KiB  LHARK: blocks as -lh7-, its own lengths and
//                   positions; LHARK stores it under the id -lh7-
//   -lhd-   -       a directory: no data
//   -lzs-   2 KiB   LArc: LZSS, fixed-width codes
//   -lz4-   -       LArc: stored
//   -lz5-   4 KiB   LArc: LZSS, flag bytes
//   -pm0-   -       PMarc: stored
//   -pm1-   16 KiB  PMarc 1: LZSS, fixed codes, bytes by recency
//   -pm2-   8 KiB   PMarc 2: LZSS, Huffman trees read at set points
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lzh {

enum class Method : uint8_t {
  kLh0,
  kLh1,
  kLh4,
  kLh5,
  kLh6,
  kLh7,
  kLhd,
  kLzs,
  kLz4,
  kLz5,
  kLh2,
  kLh3,
  kLhx,
  kLk7,
  kPm0,
  kPm1,
  kPm2,
};

struct MethodInfo {
  Method method;
  char id[6];         // the five id bytes, NUL-terminated
  uint8_t dict_bits;  // log2 of the window size; 0 when nothing is matched
  bool stored;        // the data is the member itself (-lh0-, -lz4-)
  bool directory;     // the member is a directory and has no data (-lhd-)
  bool decodes;       // this library unpacks it
  bool encodes;       // this library packs it
};

// Every known method, in the order of the enum.
std::span<const MethodInfo> Methods();

const MethodInfo& InfoOf(Method method);

// The method whose id is the five bytes at `id` (or the first five of the
// view); nullptr for an id we do not know, such as "-lh8-" or "-ah0-".
const MethodInfo* FindMethod(const uint8_t* id);
const MethodInfo* FindMethod(std::string_view id);

}  // namespace lzh
