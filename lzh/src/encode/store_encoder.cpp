// -lh0-: the member's bytes as they are.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "lzh/crc16.h"
#include "lzh/src/encode/encoders.h"

namespace lzh::encode {
namespace {

class StoreEncoder final : public Encoder {
 public:
  explicit StoreEncoder(uint64_t packed_limit)
      : Encoder(Method::kLh0, packed_limit) {}

  Result Encode(ByteSource& in, ByteSink& out, EncodeSummary* summary,
                const MemberPlan& plan) override {
    const uint64_t packed_limit =
        std::min(plan.packed_limit, this->packed_limit());
    *summary = {};
    summary->method = Method::kLh0;
    uint8_t chunk[1 << 15];
    for (;;) {
      size_t got = in.Read(chunk, sizeof chunk);
      if (got == 0) return in.Failed() ? Result::kIoError : Result::kOk;
      if (got > packed_limit - summary->packed_size) {
        summary->over_limit = true;
        return Result::kOk;
      }
      summary->crc = Crc16Update(summary->crc, chunk, got);
      summary->original_size += got;
      if (!out.Write(chunk, got)) return Result::kIoError;
      summary->packed_size += got;
    }
  }
};

}  // namespace

std::unique_ptr<Encoder> MakeStoreEncoder(const EncodeOptions& options) {
  return std::make_unique<StoreEncoder>(options.packed_limit);
}

}  // namespace lzh::encode
