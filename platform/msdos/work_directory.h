// The private folder behind DefaultWorkDirectory (platform/msdos only).
#pragma once

#include <string>

namespace dos::host {

// "zav-UID" in the host folder `base`, made when missing, when it is a real
// directory owned by this user that nobody else may enter; otherwise a
// "zav-UID-XXXXXX" beside it that is ours alone in the same way, the first
// in byte order that an earlier run made, or a fresh one. "" when none can
// be had.
std::string PrivateFolderIn(const std::string& base);

}  // namespace dos::host
