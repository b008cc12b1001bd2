/*
 * Converts text between UTF-8 and code page 932 through iconv, returning plain ASCII unchanged
 * before a converter is needed. FromUtf8 and ToUtf8 each keep one Converter per thread and pass
 * other input to Converter::Run, which puts a substitute for what it cannot convert and reports
 * that through an optional flag. StoredName falls back to the DOS name on that flag, while the _sj
 * literal aborts on it and keeps its results in a map. IsUtf8, ToJis and FromJis are plain
 * arithmetic and share no state.
 */
#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace sjis {
namespace {

// A converter of one direction, opened once per thread and kept: opening
// one costs more than converting a name.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // iconv_open reports failure as -1, not as a null pointer. Aborting here means that Run and
    // the destructor have an open descriptor to work with.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      std::fprintf(stderr, "iconv cannot convert %s to %s\n", from, to);
      std::abort();
    }
  }
  ~Converter() { iconv_close(cd_); }
  // A copy would close the same descriptor a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Runs over the whole input; bytes it refuses become `substitute`.
  std::string Run(std::string_view in, std::string_view substitute,
                  size_t skip_on_error, bool* ok);

 private:
  iconv_t cd_;
};

std::string Converter::Run(std::string_view in, std::string_view substitute,
                           size_t skip_on_error, bool* ok) {
  // The descriptor outlives the call, so state left by the previous text must not reach this one.
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // the initial state
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char buffer[256];
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    // A full buffer (E2BIG) is no error: src and src_left have moved past what was converted, and
    // the next turn goes on from there.
    size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
    out.append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL: an unconvertible or cut-off sequence.
      if (ok) *ok = false;
      out.append(substitute);
      size_t step = skip_on_error;
      if (step == 0) {  // UTF-8 input: skip the whole character
        unsigned char b = static_cast<unsigned char>(*src);
        step = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // Only continuation bytes that are really there are skipped. F0 9F 98 80 goes as a whole
        // and gives one substitute; FFh before "z" asks for four bytes but stops at one, so the
        // "z" is kept.
        size_t i = 1;
        while (i < step && i < src_left &&
               (static_cast<unsigned char>(src[i]) & 0xC0) == 0x80)
          ++i;
        step = i;
      }
      if (step > src_left) step = src_left;
      src += step;
      src_left -= step;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

// Plain ASCII is the same in both encodings.
bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string StoredName(std::string_view host_name, std::string_view dos_name) {
  bool ok = true;
  std::string spelled = FromUtf8(host_name, &ok);
  if (!ok || spelled.empty()) return std::string(dos_name);
  for (size_t i = 0; i < spelled.size(); ++i) {
    uint8_t byte = static_cast<uint8_t>(spelled[i]);
    // The pair is stepped over whole: 表 is 95h 5Ch, and its second byte must not be taken for a
    // backslash.
    if (IsLeadByte(byte) && i + 1 < spelled.size() &&
        IsTrailByte(static_cast<uint8_t>(spelled[i + 1]))) {
      ++i;
    } else if (byte < 0x20 || byte == 0x7F || byte == '\\') {
      return std::string(dos_name);
    }
  }
  return spelled;
}

std::string FromUtf8(std::string_view utf8, bool* ok) {
  if (ok) *ok = true;
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local Converter to_shift_jis("CP932", "UTF-8");
  return to_shift_jis.Run(utf8, "?", 0, ok);
}

std::string ToUtf8(std::string_view shift_jis, bool* ok) {
  if (ok) *ok = true;
  if (IsAscii(shift_jis)) return std::string(shift_jis);
  thread_local Converter to_utf8("UTF-8", "CP932");
  return to_utf8.Run(shift_jis, "\xEF\xBF\xBD", 1, ok);
}

bool IsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t n;
    char32_t c;
    if ((b & 0xE0) == 0xC0) {
      n = 1, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3, c = b & 0x07;
    } else {
      return false;
    }
    // n counts the continuation bytes after the first. E3 82 has two bytes left where n = 2 needs
    // three, so it is refused before the loop could read past the end.
    if (bytes.size() - i <= n) return false;
    for (size_t k = 1; k <= n; ++k) {
      unsigned char t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Each length must reach its smallest value, or the form is overlong: C0 80 decodes to 0,
    // below the 80h that two bytes start at.
    if (c < kSmallest[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

uint16_t ToJis(uint8_t lead, uint8_t trail) {
  // One lead byte covers two JIS rows, and this gives the even one. Trails from 9Fh belong to it,
  // lower ones to the odd row before: 88h 9Fh gives row 30h, column 21h, while 81h 40h gives row
  // 22h - 1 and column 21h.
  int row = lead <= 0x9F ? (lead - 0x70) * 2 : (lead - 0xB0) * 2;
  int column;
  if (trail >= 0x9F) {
    column = trail - 0x7E;
  } else {
    --row;
    // Trail 7Fh is not used, and the two offsets close that gap: 7Eh gives column 5Fh and 80h
    // gives 60h.
    column = trail - (trail >= 0x80 ? 0x20 : 0x1F);
  }
  return static_cast<uint16_t>((row << 8) | column);
}

void FromJis(uint16_t jis, uint8_t* lead, uint8_t* trail) {
  // Row 5Eh is the last under lead 9Fh; row 5Fh gives 30h + B0h = E0h, past the single-byte codes
  // between.
  int row = jis >> 8;
  int column = jis & 0xFF;
  *lead = static_cast<uint8_t>((row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0));
  if (row & 1)
    *trail = static_cast<uint8_t>(column + (column >= 0x60 ? 0x20 : 0x1F));
  else
    *trail = static_cast<uint8_t>(column + 0x7E);
}

}  // namespace sjis

const char* operator""_sj(const char* utf8, std::size_t length) {
  // Keyed by the literal's address: a literal has static storage, so its
  // address identifies it for the run and the lookup needs no hashing of text.
  static std::map<const char*, std::unique_ptr<std::string>> interned;
  auto found = interned.find(utf8);
  if (found != interned.end()) return found->second->c_str();
  bool ok = true;
  auto text = std::make_unique<std::string>(
      sjis::FromUtf8(std::string_view(utf8, length), &ok));
  if (!ok) {
    std::fprintf(stderr, "text not representable in Shift-JIS: %.*s\n",
                 static_cast<int>(length), utf8);
    std::abort();
  }
  // Entries are never erased and the string stays where the unique_ptr holds it, so pointers
  // handed out earlier survive later insertions.
  return interned.emplace(utf8, std::move(text)).first->second->c_str();
}
