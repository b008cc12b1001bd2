// -lh5-: 8 KiB window (LHA 2), 13 dictionary bits.
#include <memory>

#include "lzh/src/encode/encoders.h"
#include "lzh/src/encode/levels.h"

namespace lzh::encode {

std::unique_ptr<Encoder> MakeLh5Encoder(const EncodeOptions& options) {
  return MakeLhEncoder(Method::kLh5, 13, kNarrowWindowLevels, options);
}

}  // namespace lzh::encode
