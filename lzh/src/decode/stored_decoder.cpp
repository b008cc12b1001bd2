// -lh0- and -lz4-: the packed data is the member itself.
#include <algorithm>

#include "lzh/src/decode/decoders.h"

namespace lzh::internal {
namespace {

class StoredDecoder final : public Decoder {
 public:
  StoredDecoder(ByteSource& packed, uint64_t size)
      : packed_(packed), left_(size) {}

  size_t Read(uint8_t* out, size_t size) override {
    if (result_ != Result::kOk) return 0;
    size_t want = static_cast<size_t>(std::min<uint64_t>(size, left_));
    size_t got = want == 0 ? 0 : packed_.Read(out, want);
    left_ -= got;
    if (got < want) {
      Fail(packed_.Failed() ? Result::kIoError : Result::kTruncated);
    }
    return got;
  }

 private:
  void Fail(Result result) { result_ = result; }

  ByteSource& packed_;
  uint64_t left_;
};

}  // namespace

std::unique_ptr<Decoder> MakeStoredDecoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<StoredDecoder>(packed, size);
}

}  // namespace lzh::internal
