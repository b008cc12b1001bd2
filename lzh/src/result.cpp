#include "lzh/result.h"

namespace lzh {

const char* ResultText(Result result) {
  switch (result) {
    case Result::kOk:
      return "ok";
    case Result::kTruncated:
      return "truncated input";
    case Result::kBadHeader:
      return "malformed header";
    case Result::kHeaderChecksum:
      return "header checksum mismatch";
    case Result::kCorrupt:
      return "corrupt data";
    case Result::kBadHuffmanTable:
      return "bad Huffman table";
    case Result::kUnsupportedMethod:
      return "unsupported method";
    case Result::kCrcMismatch:
      return "CRC mismatch";
    case Result::kSizeMismatch:
      return "size mismatch";
    case Result::kNotArchive:
      return "not an LZH archive";
    case Result::kIoError:
      return "I/O error";
  }
  return "unknown result";
}

}  // namespace lzh
