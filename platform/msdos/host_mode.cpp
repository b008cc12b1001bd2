#include "platform/msdos/host_mode.h"

#include <sys/stat.h>

namespace dos::host {

mode_t WithinUmask(mode_t bits) {
  static const mode_t mask = [] {
    mode_t value = umask(022);
    umask(value);
    return value;
  }();
  return bits & 0777 & ~mask;
}

}  // namespace dos::host
