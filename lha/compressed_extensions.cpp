#include "lha/compressed_extensions.h"

#include <string>

#include "lha/member_path.h"
#include "lha/shift_jis_text.h"

namespace lha {
namespace {

constexpr std::string_view kExtensions[] = {
    // archives and compressed streams
    "LZH",
    "LHA",
    "LZS",
    "PMA",
    "ZIP",
    "ARJ",
    "ARC",
    "RAR",
    "7Z",
    "CAB",
    "ZOO",
    "GZ",
    "TGZ",
    "TAZ",
    "Z",
    "BZ2",
    "TBZ",
    "XZ",
    "TXZ",
    "LZ",
    "LZMA",
    "ZST",
    "JAR",
    "APK",
    "DEB",
    "RPM",
    "SQUASHFS",
    // images, sound and video
    "JPG",
    "JPEG",
    "PNG",
    "GIF",
    "WEBP",
    "HEIC",
    "MAG",
    "Q4",
    "MP3",
    "M4A",
    "AAC",
    "OGG",
    "OPUS",
    "FLAC",
    "MP4",
    "M4V",
    "MKV",
    "WEBM",
    "AVI",
    "MOV",
    "WMV",
    "MPG",
    "MPEG",
};

}  // namespace

bool IsCompressedName(std::string_view name) {
  std::string_view file = FileNamePart(name);
  size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension = UpperAscii(file.substr(dot + 1));
  for (std::string_view known : kExtensions) {
    if (extension == known) return true;
  }
  return false;
}

}  // namespace lha
