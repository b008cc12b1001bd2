#include "platform/msdos/free_space.h"

#include <sys/statvfs.h>

#include "platform/msdos/drive_map.h"
#include "platform/msdos/errors.h"

namespace dos::host {
namespace {

constexpr uint64_t kMax32 = 0xFFFFFFFFu;
constexpr uint64_t kSector = 512;

uint32_t Saturated(uint64_t value) {
  return static_cast<uint32_t>(value > kMax32 ? kMax32 : value);
}

// a * b, or kMax32 + 1 when that does not fit in 64 bits.
uint64_t Product(uint64_t a, uint64_t b) {
  uint64_t product;
  return __builtin_mul_overflow(a, b, &product) ? kMax32 + 1 : product;
}

}  // namespace

FreeSpace FreeSpaceFromBlocks(uint64_t block_size, uint64_t free_blocks,
                              uint64_t total_blocks) {
  uint64_t free_bytes = Product(block_size, free_blocks);
  if (free_bytes <= kMax32 && block_size >= kSector &&
      block_size % kSector == 0 && block_size / kSector <= kMax32) {
    return FreeSpace{static_cast<uint32_t>(block_size / kSector),
                     static_cast<uint32_t>(free_blocks),
                     static_cast<uint32_t>(kSector), Saturated(total_blocks),
                     free_bytes};
  }
  // One-byte clusters: the product is the byte count itself.
  uint64_t full = 0;
  if (__builtin_mul_overflow(block_size, free_blocks, &full)) full = UINT64_MAX;
  return FreeSpace{1, Saturated(free_bytes), 1,
                   Saturated(Product(block_size, total_blocks)), full};
}

}  // namespace dos::host

namespace dos {

int GetFreeSpace(int drive, FreeSpace* out) {
  int index = drive == 0 ? host::CurrentDriveIndex() : drive - 1;
  if (int ready = host::CheckDrive(index); ready != 0) return ready;
  struct statvfs fs;
  if (statvfs(host::DriveAt(index).root.c_str(), &fs) != 0)
    return -kDriveNotReady;
  *out = host::FreeSpaceFromBlocks(fs.f_frsize, fs.f_bavail, fs.f_blocks);
  return 0;
}

}  // namespace dos
