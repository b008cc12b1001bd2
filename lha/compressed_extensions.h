// Files that are compressed already, told by their extension: the z2
// switch stores them as they are instead of trying to pack them again.
#pragma once

#include <string_view>

namespace lha {

// Whether the name (Shift-JIS, any case) ends in such an extension:
// archives (LZH, ZIP, ARJ, RAR, 7Z, CAB, ZOO, GZ, BZ2, XZ, ZST...), and
// images, sound and video in compressed formats (JPG, PNG, GIF, MP3,
// MP4...).
bool IsCompressedName(std::string_view name);

}  // namespace lha
