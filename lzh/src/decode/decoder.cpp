#include "lzh/decoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "lzh/crc16.h"
#include "lzh/src/decode/decoders.h"

namespace lzh {
namespace {

// LHARK writes a method of its own under the id -lh7-, in level-1 headers
// with OS id 20h.
bool MayBeLhark(const MemberHeader& header) {
  return header.level == 1 && header.os_id == ' ' &&
         std::string_view(header.method_id) == "-lh7-";
}

// The first bytes of a member's packed data, read ahead to find out how
// it is packed, and then the rest of the source behind them.
class ReadAhead final : public ByteSource {
 public:
  ReadAhead(ByteSource& source, size_t size) : source_(source) {
    head_.resize(size);
    size_t got = 0;
    while (got < size) {
      size_t n = source.Read(head_.data() + got, size - got);
      if (n == 0) break;
      got += n;
    }
    head_.resize(got);
  }
  std::span<const uint8_t> head() const { return head_; }

  // Fills `out` as far as the source can, as readers take a short read
  // for the end.
  size_t Read(uint8_t* out, size_t size) override {
    size_t count = std::min(size, head_.size() - at_);
    std::memcpy(out, head_.data() + at_, count);
    at_ += count;
    while (count < size) {
      size_t got = source_.Read(out + count, size - count);
      if (got == 0) break;
      count += got;
    }
    return count;
  }
  bool Failed() const override { return source_.Failed(); }

 private:
  ByteSource& source_;
  std::vector<uint8_t> head_;
  size_t at_ = 0;
};

// Whether the first block of `head` reads as `method`: its code tables are
// whole and its first symbols decode (running out of `head` counts as
// agreeing). LHA's and LHARK's tables are read from different widths, so a
// stream of one hardly ever passes for the other.
bool FirstBlockReadsAs(Method method, std::span<const uint8_t> head,
                       uint64_t original_size) {
  MemorySource source(head);
  std::unique_ptr<Decoder> decoder =
      CreateDecoder(method, source, std::min<uint64_t>(original_size, 4096));
  uint8_t byte;
  decoder->Read(&byte, 1);
  return decoder->result() == Result::kOk ||
         decoder->result() == Result::kTruncated;
}

// LHARK's method or LHA's -lh7-, from the first block; LHARK's when both
// read, as LHARK wrote the header.
Method LharkOrLh7(std::span<const uint8_t> head, uint64_t original_size) {
  return FirstBlockReadsAs(Method::kLk7, head, original_size) ||
                 !FirstBlockReadsAs(Method::kLh7, head, original_size)
             ? Method::kLk7
             : Method::kLh7;
}

}  // namespace

std::unique_ptr<Decoder> CreateDecoder(Method method, ByteSource& packed,
                                       uint64_t original_size) {
  using namespace internal;
  switch (method) {
    case Method::kLh0:
    case Method::kLz4:
    case Method::kPm0:
      return MakeStoredDecoder(packed, original_size);
    case Method::kLhd:
      return MakeStoredDecoder(packed, 0);
    case Method::kLh1:
      return MakeLh1Decoder(packed, original_size);
    case Method::kLh4:
      return MakeLh4Decoder(packed, original_size);
    case Method::kLh5:
      return MakeLh5Decoder(packed, original_size);
    case Method::kLh6:
      return MakeLh6Decoder(packed, original_size);
    case Method::kLh7:
      return MakeLh7Decoder(packed, original_size);
    case Method::kLzs:
      return MakeLzsDecoder(packed, original_size);
    case Method::kLz5:
      return MakeLz5Decoder(packed, original_size);
    case Method::kLh2:
      return MakeLh2Decoder(packed, original_size);
    case Method::kLh3:
      return MakeLh3Decoder(packed, original_size);
    case Method::kLhx:
      return MakeLhxDecoder(packed, original_size);
    case Method::kLk7:
      return MakeLk7Decoder(packed, original_size);
    case Method::kPm1:
      return MakePm1Decoder(packed, original_size);
    case Method::kPm2:
      return MakePm2Decoder(packed, original_size);
  }
  return nullptr;
}

MemberReader::MemberReader(const MemberHeader& header, ByteSource& packed)
    : remaining_(header.original_size), expected_crc_(header.data_crc) {
  const MethodInfo* method = header.method();
  if (method == nullptr || !method->decodes) {
    status_ = Result::kUnsupportedMethod;
    return;
  }
  if (method->directory) {
    remaining_ = 0;
    expected_crc_.reset();
  }
  Method chosen = method->method;
  ByteSource* source = &packed;
  if (MayBeLhark(header) && remaining_ != 0) {
    // A first block's tables fit in far fewer bytes.
    constexpr size_t kFirstBlock = 4096;
    auto ahead = std::make_unique<ReadAhead>(packed, kFirstBlock);
    chosen = LharkOrLh7(ahead->head(), remaining_);
    source = ahead.get();
    read_ahead_ = std::move(ahead);
  }
  decoder_ = CreateDecoder(chosen, *source, remaining_);
}

MemberReader::MemberReader(const MemberHeader& header,
                           std::unique_ptr<ByteSource> packed)
    : MemberReader(header, *packed) {
  owned_source_ = std::move(packed);
}

std::span<const uint8_t> Decoder::ReadView(size_t max_size) {
  constexpr size_t kViewBuffer = 32 * 1024;
  if (!view_buffer_) {
    // As large as the first request (a member's rest): most are small.
    view_capacity_ = std::min(max_size, kViewBuffer);
    view_buffer_ = std::make_unique_for_overwrite<uint8_t[]>(view_capacity_);
  }
  size_t got = Read(view_buffer_.get(), std::min(max_size, view_capacity_));
  return {view_buffer_.get(), got};
}

size_t MemberReader::Read(uint8_t* out, size_t size) {
  if (status_ != Result::kOk || size == 0) return 0;
  size_t got = remaining_ == 0 ? 0 : decoder_->Read(out, size);
  Account(out, got);
  return got;
}

std::span<const uint8_t> MemberReader::ReadView(size_t max_size) {
  if (status_ != Result::kOk || max_size == 0) return {};
  std::span<const uint8_t> view;
  if (remaining_ != 0)
    view = decoder_->ReadView(
        static_cast<size_t>(std::min<uint64_t>(max_size, remaining_)));
  Account(view.data(), view.size());
  return view;
}

void MemberReader::Account(const uint8_t* data, size_t size) {
  crc_ = Crc16Update(crc_, data, size);
  remaining_ -= size;
  if (decoder_->result() != Result::kOk) {
    status_ = decoder_->result();
  } else if (remaining_ == 0 && expected_crc_ && crc_ != *expected_crc_) {
    status_ = Result::kCrcMismatch;
  } else if (size == 0 && remaining_ != 0) {
    status_ = Result::kSizeMismatch;
  }
}

}  // namespace lzh
