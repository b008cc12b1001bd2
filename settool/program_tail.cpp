#include "settool/program_tail.h"

#include "settool/settings_keys.h"

namespace {

constexpr std::string_view kMarkerEnd = "s WORK>";
constexpr int kVersionAfterMarkerEnd = 11;  // "s WORK>", NUL, CR LF LF
constexpr int kVersionFieldLength = 7;      // "5.00  " and its NUL

}  // namespace

bool FindSettingsPlace(std::string_view window, SettingsPlace* place) {
  std::size_t found = window.find(kMarkerEnd);
  if (found == std::string_view::npos) return false;
  int version = static_cast<int>(found) + kVersionAfterMarkerEnd;
  int settings = version + kVersionFieldLength;
  if (settings + kSettingsAreaLength > static_cast<int>(window.size()))
    return false;
  *place = {version, settings};
  return true;
}

std::string_view VersionText(std::string_view window,
                             const SettingsPlace& place) {
  std::string_view field = window.substr(place.version, kVersionFieldLength);
  return field.substr(0, field.find('\0'));
}

bool IsKnownVersion(std::string_view version) {
  return version.starts_with("5.");
}
