// Unpacking member data.
//
// A Decoder turns one member's packed bytes into its original bytes for one
// method. It is a pull stream: the caller asks for any number of bytes (one
// at a time works too) and the decoder reads its source only as far as it
// needs. It produces exactly the original size and then ends; packed data
// that cannot produce that many bytes ends it early with a failure.
//
// Memory is bounded by the method's window and a fixed buffer whatever the
// member's size; time is bounded by the packed size, not by the original
// size the header claims: a stream that reads past its end fails as
// kTruncated within a few bytes, or at the end of its block when its codes
// take no bits at all (at most 65535 symbols, 16 MiB of output).
//
// The window starts out as the archivers' does: blanks for the LHA methods
// and -lzs-, LArc's fixed pattern for -lz5-, so a match may reach back
// before the first byte of output as it does with them.
//
// MemberReader is the decoder most callers want: it picks the method from
// the header and checks the result's size and CRC-16.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "lzh/header.h"
#include "lzh/method.h"
#include "lzh/result.h"
#include "lzh/stream.h"

namespace lzh {

class Decoder : public ByteSource {
 public:
  // Stores up to `size` bytes of output in `out` and returns how many;
  // fewer than asked only at the end of the member or on a failure, after
  // which it returns 0 and result() tells which.
  size_t Read(uint8_t* out, size_t size) override = 0;
  // The next bytes of output without a copy: a view of 1 to `max_size`
  // bytes, valid until the next call; empty at the end or on a failure.
  virtual std::span<const uint8_t> ReadView(size_t max_size);
  bool Failed() const override { return result_ != Result::kOk; }
  // kOk while all is well and after a complete member; otherwise why the
  // output stopped (kTruncated, kCorrupt, kBadHuffmanTable, kIoError...).
  Result result() const { return result_; }

 protected:
  Result result_ = Result::kOk;

 private:
  // For decoders without a window: made on the first ReadView(), as large
  // as it asks (up to 32 KiB), and not cleared (a member's decoder serves
  // one member, many are small).
  std::unique_ptr<uint8_t[]> view_buffer_;
  size_t view_capacity_ = 0;
};

// The decoder for `method`, reading packed data from `packed` (which must
// outlive it) and producing `original_size` bytes; nullptr when the method
// is not one this library unpacks.
std::unique_ptr<Decoder> CreateDecoder(Method method, ByteSource& packed,
                                       uint64_t original_size);

// One member's contents, unpacked and checked. Read() gives the bytes;
// once it returns 0, status() is kOk only when exactly original_size bytes
// came out and their CRC-16 matches the header's (when it has one).
// Directories (-lhd-) read as empty. An unknown method gives
// kUnsupportedMethod at once. LHARK labels its own method -lh7-: a member
// that may be LHARK's (level 1, OS id 20h) is unpacked as the method its
// first block reads as.
class MemberReader : public ByteSource {
 public:
  MemberReader(const MemberHeader& header, ByteSource& packed);
  // The same, owning the source of the packed data.
  MemberReader(const MemberHeader& header, std::unique_ptr<ByteSource> packed);
  size_t Read(uint8_t* out, size_t size) override;
  // Decoder::ReadView() with the same checks: the way to pass the bytes on
  // (to a file, say) without copying them once more.
  std::span<const uint8_t> ReadView(size_t max_size = SIZE_MAX);
  bool Failed() const override { return status_ != Result::kOk; }
  Result status() const { return status_; }
  // The CRC-16 of the bytes produced so far.
  uint16_t crc() const { return crc_; }

 private:
  // Takes `size` bytes of output just produced into the CRC and the count.
  void Account(const uint8_t* data, size_t size);

  std::unique_ptr<ByteSource> owned_source_;
  std::unique_ptr<ByteSource> read_ahead_;  // before the packed data
  std::unique_ptr<Decoder> decoder_;
  uint64_t remaining_;
  std::optional<uint16_t> expected_crc_;
  uint16_t crc_ = 0;
  Result status_ = Result::kOk;
};

}  // namespace lzh
