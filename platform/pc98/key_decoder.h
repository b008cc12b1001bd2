// Terminal input to PC-98 key words: a decoder fed with bytes, without a
// clock of its own.
//
// Input is taken unit by unit: a control or ASCII character, a UTF-8
// character, or an escape sequence (CSI, SS3, the Linux console's
// CSI "["). Each step answers: a whole unit (decoded, or swallowed when it
// means no PC-98 key), or a partial one that waits for more bytes. A lone
// ESC, and ESC followed by "[" or "O" with nothing more, stay partial until
// the caller reports that the escape time has passed (Timeout); then they
// are the ESC key (and the character typed after it). A partial longer
// sequence is then dropped, and a partial UTF-8 character refused.
//
// Terminal answers (the kitty keyboard protocol query, DA1, a cursor
// position report on a row other than the first, where it would read as a
// modified f·3) are events of their own, whenever they arrive. Under the kitty protocol every key
// carries its modifiers, releases are dropped, and SHIFT pressed or
// released alone is an event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc98 {

struct KeyEvent {
  enum Kind : uint8_t {
    kKey,               // `word` typed, `shift` held with it
    kShift,             // SHIFT pressed (`shift` true) or released alone
    kRefused,           // a character code page 932 cannot hold: the beep
    kKittyFlags,        // the keyboard protocol is offered: `word` flags
    kDeviceAttributes,  // the terminal answered DA1
    kCursorPosition,    // the terminal reported its cursor: `word` column
  };
  Kind kind;
  uint16_t word = 0;
  bool shift = false;
  bool operator==(const KeyEvent&) const = default;
};

class KeyDecoder {
 public:
  // Feeds bytes from the terminal; appends the events of every unit they
  // complete.
  void Feed(std::string_view bytes, std::vector<KeyEvent>* events);

  // The escape time has passed with no further byte: resolves a partial
  // unit as described above.
  void Timeout(std::vector<KeyEvent>* events);

  // A unit is partial: call Timeout if no byte follows in the escape time.
  bool Pending() const { return !pending_.empty(); }

  // The keys typed so far are thrown away: the unit under way is read to
  // its end and then dropped, so its tail is not taken for typed keys.
  void DropPending() { drop_bytes_ = pending_.size(); }

  // The kitty keyboard protocol is switched on (or off again).
  void SetKittyMode(bool on) { kitty_ = on; }
  bool kitty_mode() const { return kitty_; }

 private:
  struct Params;
  // Decodes the unit at the start of pending_; returns its length, or 0
  // when it is partial. At the escape time partial units are resolved.
  size_t DecodeUnit(bool timed_out, std::vector<KeyEvent>* out);
  size_t DecodeEscape(bool timed_out, std::vector<KeyEvent>* out);
  size_t DecodeCsi(bool timed_out, std::vector<KeyEvent>* out);
  size_t DecodeSs3(bool timed_out, std::vector<KeyEvent>* out);
  size_t DecodeUtf8(bool timed_out, std::vector<KeyEvent>* out);
  void CsiKey(const Params& params, char final_byte,
              std::vector<KeyEvent>* out);
  void KittyKey(uint32_t code, uint32_t modifiers, uint32_t event,
                const std::vector<uint32_t>& text, std::vector<KeyEvent>* out);
  void TableKey(std::string_view plain, uint32_t modifiers, uint32_t event,
                bool shifted, std::vector<KeyEvent>* out);
  void Text(std::string_view utf8, bool shift, bool kitty_shift,
            std::vector<KeyEvent>* out);
  void Drain(bool timed_out, std::vector<KeyEvent>* events);

  std::string pending_;
  size_t drop_bytes_ = 0;
  bool kitty_ = false;
  bool left_shift_ = false;
  bool right_shift_ = false;
};

}  // namespace pc98
