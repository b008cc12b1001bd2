// The private folder behind DefaultWorkDirectory (platform/msdos only).
#pragma once

#include <string>

namespace dos::host {

// "zav-UID" in the host folder `base`, made when missing, when it is a real
// directory owned by this user that nobody else may enter; otherwise a fresh
// "zav-UID-XXXXXX" beside it. "" when neither can be made.
std::string PrivateFolderIn(const std::string& base);

}  // namespace dos::host
