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
  const uint64_t in_start = in.Tell(), out_start = out.Tell();
  const uint64_t original = in.Size() - in_start;
  // Packed data is kept only when smaller than the original; an empty
  // member is always stored.
  if (method != Method::kLh0 && original != 0) {
    EncodeOptions packing = options;
    packing.packed_limit = std::min(options.packed_limit, original - 1);
    Result r = CreateEncoder(method, packing)->Encode(in, out, summary);
    if (r != Result::kOk || !summary->over_limit) return r;
    if (!in.Seek(in_start) || !out.Seek(out_start)) return Result::kIoError;
  }
  return encode::MakeStoreEncoder(options)->Encode(in, out, summary);
}

}  // namespace lzh
