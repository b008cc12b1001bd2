// -lh7-: 64 KiB window (LHA 2.6x), 16 dictionary bits.
#include <memory>

#include "lzh/src/encode/encoders.h"
#include "lzh/src/encode/levels.h"

namespace lzh::encode {

std::unique_ptr<Encoder> MakeLh7Encoder(const EncodeOptions& options) {
  return MakeLhEncoder(Method::kLh7, 16, kWideWindowLevels, options);
}

}  // namespace lzh::encode
