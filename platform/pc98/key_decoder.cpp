#include "platform/pc98/key_decoder.h"

#include <cstring>

#include "platform/pc98/glyphs.h"
#include "platform/pc98/key_positions.h"
#include "platform/pc98/key_sequences.h"
#include "platform/pc98/scan_codes.h"

namespace pc98 {
namespace {

constexpr uint32_t kMissing = UINT32_MAX;
constexpr uint32_t kKeyRelease = 3;  // kitty event type
constexpr uint32_t kPrivateUseFirst = 57344, kPrivateUseLast = 63743;

bool ShiftIn(uint32_t modifiers) {
  return modifiers >= 1 && ((modifiers - 1) & 1);
}
bool CtrlIn(uint32_t modifiers) {
  return modifiers >= 1 && ((modifiers - 1) & 4);
}

void PushKey(uint16_t word, bool shift, std::vector<KeyEvent>* out) {
  out->push_back({KeyEvent::kKey, word, shift});
}

void PushEsc(std::vector<KeyEvent>* out) {
  PushKey(KeyWord(kScanEsc, 0x1B), false, out);
}

}  // namespace

// The parameters of a CSI sequence: fields split by ';', each of
// sub-values split by ':'; a value left empty is kMissing.
struct KeyDecoder::Params {
  char marker = 0;  // '<', '=', '>' or '?' before the parameters
  std::vector<std::vector<uint32_t>> fields;

  explicit Params(std::string_view text) {
    fields.emplace_back(1, kMissing);
    for (char c : text) {
      uint32_t& value = fields.back().back();
      if (c == ';') {
        fields.emplace_back(1, kMissing);
      } else if (c == ':') {
        fields.back().push_back(kMissing);
      } else if (c >= '0' && c <= '9') {
        if (value == kMissing) value = 0;
        if (value < 100000000) value = value * 10 + (c - '0');
      }
    }
  }
  uint32_t Get(size_t field, size_t sub, uint32_t fallback) const {
    if (field >= fields.size() || sub >= fields[field].size()) return fallback;
    uint32_t value = fields[field][sub];
    return value == kMissing ? fallback : value;
  }
};

void KeyDecoder::Feed(std::string_view bytes, std::vector<KeyEvent>* events) {
  pending_.append(bytes);
  Drain(false, events);
}

void KeyDecoder::Timeout(std::vector<KeyEvent>* events) { Drain(true, events); }

void KeyDecoder::Drain(bool timed_out, std::vector<KeyEvent>* events) {
  while (!pending_.empty()) {
    std::vector<KeyEvent> unit;
    size_t used = DecodeUnit(timed_out, &unit);
    if (used == 0) return;
    bool dropped = drop_bytes_ > 0;
    drop_bytes_ -= std::min(drop_bytes_, used);
    for (const KeyEvent& event : unit) {
      bool typed =
          event.kind == KeyEvent::kKey || event.kind == KeyEvent::kRefused;
      if (!(dropped && typed)) events->push_back(event);
    }
    pending_.erase(0, used);
  }
}

size_t KeyDecoder::DecodeUnit(bool timed_out, std::vector<KeyEvent>* out) {
  uint8_t b = static_cast<uint8_t>(pending_[0]);
  if (b == 0x1B) return DecodeEscape(timed_out, out);
  if (b >= 0x80) return DecodeUtf8(timed_out, out);
  bool shift;
  uint16_t word = KeyWordForCharacter(b, &shift);
  PushKey(word, shift, out);
  return 1;
}

size_t KeyDecoder::DecodeEscape(bool timed_out, std::vector<KeyEvent>* out) {
  if (pending_.size() >= 2 && pending_[1] == '[')
    return DecodeCsi(timed_out, out);
  if (pending_.size() >= 2 && pending_[1] == 'O')
    return DecodeSs3(timed_out, out);
  if (pending_.size() == 1 && !timed_out) return 0;
  // ESC alone, or ESC and a character (ALT with it): the ESC key, and the
  // character read anew.
  PushEsc(out);
  return 1;
}

size_t KeyDecoder::DecodeCsi(bool timed_out, std::vector<KeyEvent>* out) {
  const std::string& s = pending_;
  if (s.size() == 2) {  // ESC [ so far: ESC and "[" when nothing follows
    if (!timed_out) return 0;
    PushEsc(out);
    return 1;
  }
  if (s[2] == '[') {  // the Linux console's f·1 to f·5
    if (s.size() == 3) return timed_out ? s.size() : 0;
    TableKey(s.substr(0, 4), 1, 1, false, out);
    return 4;
  }
  size_t i = 2;
  char marker = 0;
  if (std::strchr("<=>?", s[i])) marker = s[i++];
  size_t first = i;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  size_t last = i;
  bool intermediates = false;
  // rxvt ends its SHIFT forms with '$', which is otherwise an intermediate.
  bool rxvt_shift = i < s.size() && s[i] == '$' && !marker && last > first;
  while (!rxvt_shift && i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) {
    intermediates = true;
    ++i;
  }
  if (i == s.size()) return timed_out ? s.size() : 0;  // dropped when late
  uint8_t final_byte = static_cast<uint8_t>(s[i]);
  if (!rxvt_shift && (final_byte < 0x40 || final_byte > 0x7E))
    return i;  // broken off: swallowed, and the byte read anew
  Params params(std::string_view(s).substr(first, last - first));
  params.marker = marker;
  if (!intermediates) CsiKey(params, static_cast<char>(final_byte), out);
  return i + 1;
}

size_t KeyDecoder::DecodeSs3(bool timed_out, std::vector<KeyEvent>* out) {
  const std::string& s = pending_;
  if (s.size() == 2) {
    if (!timed_out) return 0;
    PushEsc(out);
    return 1;
  }
  size_t i = 2;
  uint32_t modifiers = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && modifiers < 1000)
    modifiers = modifiers * 10 + (s[i++] - '0');
  if (i == s.size()) return timed_out ? s.size() : 0;
  uint8_t final_byte = static_cast<uint8_t>(s[i]);
  if (final_byte < 0x40 || final_byte > 0x7E) return i;
  TableKey(std::string("\x1bO") + static_cast<char>(final_byte),
           i > 2 ? modifiers : 1, 1, false, out);
  return i + 1;
}

size_t KeyDecoder::DecodeUtf8(bool timed_out, std::vector<KeyEvent>* out) {
  const std::string& s = pending_;
  size_t length = Utf8Length(static_cast<uint8_t>(s[0]));
  size_t have = 1;
  while (have < length && have < s.size()) {
    if ((static_cast<uint8_t>(s[have]) & 0xC0) != 0x80) break;
    ++have;
  }
  if (have < length && have == s.size() && !timed_out) return 0;
  if (length == 1 || have < length) {  // not a character: refused
    out->push_back({KeyEvent::kRefused});
    return have;
  }
  Text(std::string_view(s).substr(0, length), false, false, out);
  return length;
}

void KeyDecoder::CsiKey(const Params& p, char final_byte,
                        std::vector<KeyEvent>* out) {
  if (p.marker == '?' && final_byte == 'u') {
    out->push_back({KeyEvent::kKittyFlags,
                    static_cast<uint16_t>(p.Get(0, 0, 0) & 0xFFFF)});
    return;
  }
  if (p.marker == '?' && final_byte == 'c') {
    out->push_back({KeyEvent::kDeviceAttributes});
    return;
  }
  if (p.marker) return;
  if (final_byte == 'R' && p.fields.size() == 2 && p.Get(0, 0, 1) != 1) {
    out->push_back({KeyEvent::kCursorPosition,
                    static_cast<uint16_t>(p.Get(1, 0, 1) & 0xFFFF)});
    return;
  }
  uint32_t modifiers = p.Get(1, 0, 1), event = p.Get(1, 1, 1);
  std::string numbered = "\x1b[" + std::to_string(p.Get(0, 0, 0)) + "~";
  switch (final_byte) {
    case 'u': {
      std::vector<uint32_t> text;
      if (p.fields.size() > 2)
        for (uint32_t c : p.fields[2])
          if (c != kMissing) text.push_back(c);
      KittyKey(p.Get(0, 0, 0), modifiers, event, text, out);
      return;
    }
    case '~':
      if (p.Get(0, 0, 0) == 27) {  // xterm's CSI 27 ; modifiers ; code ~
        KittyKey(p.Get(2, 0, 0), modifiers, 1, {}, out);
        return;
      }
      TableKey(numbered, modifiers, event, false, out);
      return;
    case '$':  // rxvt: SHIFT, CTRL, CTRL+SHIFT forms of the CSI n ~ keys
    case '@':
      TableKey(numbered, 1, 1, true, out);
      return;
    case '^':
      TableKey(numbered, 1, 1, false, out);
      return;
    default:
      TableKey(std::string("\x1b[") + final_byte, modifiers, event, false, out);
  }
}

void KeyDecoder::TableKey(std::string_view plain, uint32_t modifiers,
                          uint32_t event, bool shifted,
                          std::vector<KeyEvent>* out) {
  if (event == kKeyRelease) return;
  const KeySequence* key = FindKeySequence(plain);
  if (!key || (kitty_ && (key->flags & KeySequence::kLegacyOnly))) return;
  bool shift =
      shifted || (key->flags & KeySequence::kShifted) || ShiftIn(modifiers);
  PushKey(KeyWordWithShift(key->scan, key->character, shift), shift, out);
}

void KeyDecoder::KittyKey(uint32_t code, uint32_t modifiers, uint32_t event,
                          const std::vector<uint32_t>& text,
                          std::vector<KeyEvent>* out) {
  bool shift = ShiftIn(modifiers);
  if (code == kKittyLeftShift || code == kKittyRightShift) {
    bool held = event != kKeyRelease;
    (code == kKittyLeftShift ? left_shift_ : right_shift_) = held;
    out->push_back({KeyEvent::kShift, 0, left_shift_ || right_shift_});
    return;
  }
  if (event == kKeyRelease || code == 0) return;
  if (uint16_t word = KittyFunctionalKey(code)) {
    PushKey(KeyWordWithShift(word >> 8, word & 0xFF, shift), shift, out);
    return;
  }
  if (code >= kPrivateUseFirst && code <= kPrivateUseLast) return;
  bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
  if (CtrlIn(modifiers) && letter) {
    bool unused;
    PushKey(KeyWordForCharacter(code & 0x1F, &unused), shift, out);
    return;
  }
  std::string utf8;
  if (!text.empty()) {
    for (uint32_t c : text) AppendUtf8(&utf8, c);
  } else if (shift && code >= 'a' && code <= 'z') {
    utf8 = static_cast<char>(code - 'a' + 'A');
  } else if (code < 0x110000) {
    AppendUtf8(&utf8, code);
  }
  Text(utf8, shift, true, out);
}

void KeyDecoder::Text(std::string_view utf8, bool shift, bool kitty_shift,
                      std::vector<KeyEvent>* out) {
  for (const TypedKey& key : KeysForText(utf8)) {
    if (key.refused)
      out->push_back({KeyEvent::kRefused});
    else
      PushKey(key.word, kitty_shift ? shift : key.shift, out);
  }
}

}  // namespace pc98
