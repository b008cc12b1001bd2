#include "platform/msdos/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/msdos/errors.h"
#include "platform/sjis.h"

namespace dos {
namespace {

// The lead byte of a double-byte character whose trail byte has not come
// yet, or 0.
char pending_lead = 0;

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

long WriteStandardOutput(std::string_view shift_jis) {
  std::string text;
  if (pending_lead) text += pending_lead;
  text.append(shift_jis);
  pending_lead = 0;
  // Find where the last character starts; hold back a lone lead byte.
  size_t i = 0;
  while (i < text.size()) {
    if (sjis::IsLeadByte(static_cast<uint8_t>(text[i]))) {
      if (i + 1 == text.size()) {
        pending_lead = text[i];
        text.pop_back();
        break;
      }
      i += 2;
    } else {
      ++i;
    }
  }
  if (text.empty()) return static_cast<long>(shift_jis.size());
  if (!WriteAll(sjis::ToUtf8(text))) return -kWriteFault;
  return static_cast<long>(shift_jis.size());
}

}  // namespace dos
