// -lh6-: 32 KiB window (LHA 2.6x), 15 dictionary bits.
#include <memory>

#include "lzh/src/encode/encoders.h"
#include "lzh/src/encode/levels.h"

namespace lzh::encode {

std::unique_ptr<Encoder> MakeLh6Encoder(const EncodeOptions& options) {
  return MakeLhEncoder(Method::kLh6, 15, kWideWindowLevels, options);
}

}  // namespace lzh::encode
