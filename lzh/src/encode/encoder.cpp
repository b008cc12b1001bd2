#include "lzh/encoder.h"

#include "lzh/src/encode/encoders.h"

namespace lzh {
namespace {

// How EncodeOrStore() packs the rest of `in`: packed data is kept only when
// smaller than the original. A size of 0 means the member is stored as it
// is (-lh0-, or empty).
MemberPlan PlanOf(const Encoder& encoder, const SeekableSource& in) {
  MemberPlan plan;
  if (encoder.method() == Method::kLh0) return plan;
  plan.size = in.Size() - in.Tell();
  if (plan.size != 0) plan.packed_limit = plan.size - 1;
  return plan;
}

}  // namespace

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
  const std::unique_ptr<Encoder> encoder = CreateEncoder(method, options);
  if (!encoder) return Result::kUnsupportedMethod;
  return EncodeOrStore(*encoder, in, out, summary);
}

Result EncodeOrStore(Encoder& encoder, SeekableSource& in, SeekableSink& out,
                     EncodeSummary* summary) {
  // A member told ahead has been read in part already: it starts where its
  // plan's size says.
  const MemberPlan* ahead = encoder.PlannedAhead(in);
  const MemberPlan plan = ahead ? *ahead : PlanOf(encoder, in);
  if (plan.size != 0) {
    const uint64_t in_start = in.Size() - plan.size, out_start = out.Tell();
    Result r = encoder.Encode(in, out, summary, plan);
    if (r != Result::kOk || !summary->over_limit) return r;
    if (!in.Seek(in_start) || !out.Seek(out_start)) return Result::kIoError;
  }
  EncodeOptions store;
  store.packed_limit = encoder.packed_limit();
  return encode::MakeStoreEncoder(store)->Encode(in, out, summary);
}

void EncodeOrStoreAhead(Encoder& encoder, SeekableSource& in) {
  const MemberPlan plan = PlanOf(encoder, in);
  if (plan.size != 0) encoder.Ahead(in, plan);
}

}  // namespace lzh
