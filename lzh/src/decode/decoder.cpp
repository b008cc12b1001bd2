#include "lzh/decoder.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "lzh/crc16.h"
#include "lzh/src/decode/decoders.h"

namespace lzh {
namespace {

// LHARK writes a method of its own under the id -lh7-, in level-1 headers
// with OS id 20h; LHA's -lh7- decoder fails on it.
bool MayBeLhark(const MemberHeader& header) {
  return header.level == 1 && header.os_id == ' ' &&
         std::string_view(header.method_id) == "-lh7-";
}

}  // namespace

std::unique_ptr<Decoder> CreateDecoder(Method method, ByteSource& packed,
                                       uint64_t original_size) {
  using namespace internal;
  switch (method) {
    case Method::kLh0:
    case Method::kLz4:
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
  }
  return nullptr;
}

MemberReader::MemberReader(const MemberHeader& header, ByteSource& packed)
    : remaining_(header.original_size),
      expected_crc_(header.data_crc),
      may_be_lhark_(MayBeLhark(header)) {
  const MethodInfo* method = header.method();
  if (method == nullptr || !method->decodes) {
    status_ = Result::kUnsupportedMethod;
    return;
  }
  if (method->directory) {
    remaining_ = 0;
    expected_crc_.reset();
  }
  decoder_ = CreateDecoder(method->method, packed, remaining_);
}

MemberReader::MemberReader(const MemberHeader& header,
                           std::unique_ptr<ByteSource> packed)
    : MemberReader(header, *packed) {
  owned_source_ = std::move(packed);
}

std::span<const uint8_t> Decoder::ReadView(size_t max_size) {
  constexpr size_t kViewBuffer = 32 * 1024;
  if (view_buffer_.empty()) view_buffer_.resize(kViewBuffer);
  size_t got = Read(view_buffer_.data(), std::min(max_size, kViewBuffer));
  return {view_buffer_.data(), got};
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
  if (remaining_ != 0) view = decoder_->ReadView(max_size);
  Account(view.data(), view.size());
  return view;
}

void MemberReader::Account(const uint8_t* data, size_t size) {
  crc_ = Crc16Update(crc_, data, size);
  remaining_ -= size;
  if (decoder_->result() != Result::kOk) {
    // A stream of LHARK's own method is not damaged, only not ours.
    bool lhark =
        may_be_lhark_ && (decoder_->result() == Result::kCorrupt ||
                          decoder_->result() == Result::kBadHuffmanTable);
    status_ = lhark ? Result::kUnsupportedMethod : decoder_->result();
  } else if (remaining_ == 0 && expected_crc_ && crc_ != *expected_crc_) {
    status_ = Result::kCrcMismatch;
  } else if (size == 0 && remaining_ != 0) {
    status_ = Result::kSizeMismatch;
  }
}

}  // namespace lzh
