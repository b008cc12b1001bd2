#include "lzh/encoder.h"

#include <algorithm>

#include "lzh/src/encode/encoders.h"

namespace lzh {

std::unique_ptr<Encoder> CreateEncoder(Method method,
                                       const EncodeOptions& options) {
  switch (method) {
    case Method::kLh0:
      return encode::MakeStoreEncoder(options);
    case Method::kLh5:
      return encode::MakeLh5Encoder(options);
    case Method::kLh6:
      return encode::MakeLh6Encoder(options);
    case Method::kLh7:
      return encode::MakeLh7Encoder(options);
    default:
      return nullptr;
  }
}

Result EncodeOrStore(Method method, SeekableSource& in, SeekableSink& out,
                     EncodeSummary* summary, const EncodeOptions& options) {
  if (!InfoOf(method).encodes || InfoOf(method).directory) {
    return Result::kUnsupportedMethod;
  }
  return EncodeOrStore(*CreateEncoder(method, options), in, out, summary);
}

Result EncodeOrStore(Encoder& encoder, SeekableSource& in, SeekableSink& out,
                     EncodeSummary* summary) {
  const uint64_t in_start = in.Tell(), out_start = out.Tell();
  const uint64_t original = in.Size() - in_start;
  // Packed data is kept only when smaller than the original; an empty
  // member is always stored.
  if (encoder.method() != Method::kLh0 && original != 0) {
    MemberPlan plan;
    plan.size = original;
    plan.packed_limit = original - 1;
    Result r = encoder.Encode(in, out, summary, plan);
    if (r != Result::kOk || !summary->over_limit) return r;
    if (!in.Seek(in_start) || !out.Seek(out_start)) return Result::kIoError;
  }
  EncodeOptions store;
  store.packed_limit = encoder.packed_limit();
  return encode::MakeStoreEncoder(store)->Encode(in, out, summary);
}

}  // namespace lzh
