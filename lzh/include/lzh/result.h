// What an LZH operation answers: success or the kind of failure.
//
// Every reader, decoder and writer of the library reports through this one
// code, so a caller can tell a damaged archive (kCorrupt, kBadHuffmanTable,
// kCrcMismatch...) from one that is merely cut short
// (kTruncated), from a method we do not know (kUnsupportedMethod) and from a
// failure of its own source or sink (kIoError). Nothing throws.
#pragma once

#include <cstdint>

namespace lzh {

enum class Result : uint8_t {
  kOk = 0,
  // The input ended before a header or the packed data was complete.
  kTruncated,
  // A header is malformed: a length below its fixed part or beyond the
  // bytes at hand, an extended-header chain that overruns, a bad level.
  kBadHeader,
  // A level-0/1 header checksum or a level-2 header CRC does not match.
  kHeaderChecksum,
  // The packed data is not a valid stream of its method.
  kCorrupt,
  // A Huffman code-length table is incomplete or oversubscribed.
  kBadHuffmanTable,
  // The method id is unknown, or known but not decoded (encoded) here.
  kUnsupportedMethod,
  // The data decoded completely but its CRC-16 is not the header's.
  kCrcMismatch,
  // The data does not produce the original size the header gives, or a
  // size is beyond what the format can hold.
  kSizeMismatch,
  // No member header was found: the file is not an LZH archive.
  kNotArchive,
  // The caller's source failed to read or its sink refused to write.
  kIoError,
};

// A short English description ("truncated input", "CRC mismatch"...).
const char* ResultText(Result result);

}  // namespace lzh
