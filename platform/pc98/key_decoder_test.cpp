#include "platform/pc98/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/pc98/scan_codes.h"

namespace pc98 {

void PrintTo(const KeyEvent& e, std::ostream* os) {
  static const char* const kKinds[] = {"key", "shift", "refused", "kitty",
                                       "DA1"};
  *os << kKinds[e.kind] << " " << std::hex << e.word << (e.shift ? " S" : "");
}

namespace {

using Events = std::vector<KeyEvent>;

KeyEvent Key(uint16_t word, bool shift = false) {
  return {KeyEvent::kKey, word, shift};
}
KeyEvent Shift(bool held) { return {KeyEvent::kShift, 0, held}; }
const KeyEvent kRefused{KeyEvent::kRefused};

Events Decode(KeyDecoder& decoder, std::string_view bytes) {
  Events events;
  decoder.Feed(bytes, &events);
  return events;
}

Events Decode(std::string_view bytes) {
  KeyDecoder decoder;
  return Decode(decoder, bytes);
}

std::string Printable(std::string_view bytes) {
  std::string s;
  for (char c : bytes) s += c == 0x1B ? std::string("ESC") : std::string(1, c);
  return s;
}

struct Case {
  std::string_view bytes;
  Events events;
};

TEST(KeyDecoder, KeysFromCommonTerminals) {
  const Case cases[] = {
      // Cursor and editing keys: xterm, application mode, rxvt, modifiers.
      {"\x1b[A", {Key(0x3A00)}},
      {"\x1bOB", {Key(0x3D00)}},
      {"\x1b[1;2C", {Key(0x3C00, true)}},
      {"\x1b[d", {Key(0x3B00, true)}},  // rxvt SHIFT+LEFT
      {"\x1b[1;5D", {Key(0x3B00)}},     // CTRL is not a PC-98 modifier here
      {"\x1b[6~", {Key(0x3600)}},       // PageDown = ROLL UP
      {"\x1b[5~", {Key(0x3700)}},       // PageUp = ROLL DOWN
      {"\x1b[5;2~", {Key(0x3700, true)}},
      {"\x1b[2~", {Key(0x3800)}},
      {"\x1b[3~", {Key(0x3900)}},
      {"\x1b[3$", {Key(0x3900, true)}},  // rxvt SHIFT+Delete
      {"\x1b[H", {Key(0x3E00)}},
      {"\x1b[1~", {Key(0x3E00)}},
      {"\x1b[7~", {Key(0x3E00)}},
      {"\x1b[1;2H", {Key(0xAE00, true)}},  // SHIFT+HOME/CLR has its own code
      {"\x1b[7$", {Key(0xAE00, true)}},
      {"\x1b[Z", {Key(0x0F09, true)}},
      // Function keys in every form, with and without SHIFT.
      {"\x1bOP", {Key(0x6200)}},
      {"\x1b[1;2P", {Key(0x8200, true)}},
      {"\x1bO2Q", {Key(0x8300, true)}},  // the old xterm form
      {"\x1b[13~", {Key(0x6400)}},
      {"\x1b[[E", {Key(0x6600)}},  // Linux console f·5
      {"\x1b[21~", {Key(0x6B00)}},
      {"\x1b[21;2~", {Key(0x8B00, true)}},
      {"\x1b[23~", {Key(0x8200, true)}},  // rxvt / Linux SHIFT+f·1
      {"\x1b[34~", {Key(0x8B00, true)}},
      {"\x1b[21$", {Key(0x8B00, true)}},
      // Characters.
      {"\r", {Key(0x1C0D)}},
      {"\t", {Key(0x0F09)}},
      {"\x7F", {Key(0x0E08)}},
      {"\x08", {Key(0x2208)}},  // CTRL+H, which the key layer makes BS
      {"\x03", {Key(0x2B03)}},  // CTRL+C: a key, not a signal
      {"\x12", {Key(0x1312)}},  // CTRL+R
      {"aQ", {Key(0x1D61), Key(0x1051, true)}},
      {"\\<*", {Key(0x0D5C), Key(0x303C, true), Key(0x272A, true)}},
      {"漢", {Key(0x008A), Key(0x00BF)}},
      {"ソ", {Key(0x0083), Key(0x005C)}},  // trail byte 5Ch, still scan 00h
      {"ｱ", {Key(0x00B1)}},
      {"😀x", {kRefused, Key(0x2A78)}},
      {"\xFFx", {kRefused, Key(0x2A78)}},      // not UTF-8
      {"\xE6\xBCx", {kRefused, Key(0x2A78)}},  // broken off
      // Sequences that mean no PC-98 key are swallowed whole.
      {"\x1b[4~x", {Key(0x2A78)}},             // End
      {"\x1b[200~a\x1b[201~", {Key(0x1D61)}},  // bracketed paste
      {"\x1b[?1;2$yx", {Key(0x2A78)}},
      {"\x1b[1;2\x03", {Key(0x2B03)}},  // broken off: the control is kept
      // ESC before a character is the ESC key and that character.
      {"\x1bq", {Key(0x001B), Key(0x1071)}},
      {"\x1b\x1b[A", {Key(0x001B), Key(0x3A00)}},
      // Answers to the start-up queries.
      {"\x1b[?31u", {{KeyEvent::kKittyFlags, 31}}},
      {"\x1b[?62;22c", {{KeyEvent::kDeviceAttributes}}},
      {"\x1b[25;3R", {{KeyEvent::kCursorPosition, 3}}},
      {"\x1b[1;2R", {Key(0x8400, true)}},  // on row 1: SHIFT+f·3 it is
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes), c.events) << Printable(c.bytes);
}

TEST(KeyDecoder, SequencesSplitAnywhereDecodeTheSame) {
  const std::string_view inputs[] = {"\x1b[21;2~", "\x1bO2Q", "漢", "\x1b[[E",
                                     "\x1b[97;2;65u"};
  for (std::string_view input : inputs) {
    Events whole = Decode(input);
    for (size_t split = 1; split < input.size(); ++split) {
      KeyDecoder decoder;
      Events events = Decode(decoder, input.substr(0, split));
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(decoder.Pending());
      Events rest = Decode(decoder, input.substr(split));
      EXPECT_EQ(rest, whole) << Printable(input) << " split at " << split;
      EXPECT_FALSE(decoder.Pending());
    }
  }
}

TEST(KeyDecoder, TheEscapeTimeResolvesPartialInput) {
  const Case cases[] = {
      {"\x1b", {Key(0x001B)}},
      {"\x1b[", {Key(0x001B), Key(0x1B5B)}},  // ESC, then "["
      {"\x1bO", {Key(0x001B), Key(0x184F, true)}},
      {"\x1b[1;", {}},  // a sequence cut short is dropped
      {"\xE6\xBC", {kRefused}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    EXPECT_TRUE(Decode(decoder, c.bytes).empty()) << Printable(c.bytes);
    Events events;
    decoder.Timeout(&events);
    EXPECT_EQ(events, c.events) << Printable(c.bytes);
    EXPECT_FALSE(decoder.Pending());
  }
  KeyDecoder decoder;
  Events events;
  decoder.Timeout(&events);  // nothing pending: nothing happens
  EXPECT_TRUE(events.empty());
}

TEST(KeyDecoder, DroppingTypeAheadDropsTheUnitUnderWay) {
  KeyDecoder decoder;
  EXPECT_TRUE(Decode(decoder, "\x1b[2").empty());
  decoder.DropPending();
  // The tail of the dropped sequence is not taken for typed keys.
  EXPECT_EQ(Decode(decoder, "1~a"), Events{Key(0x1D61)});
  EXPECT_TRUE(Decode(decoder, "\x1b").empty());
  decoder.DropPending();
  Events events;
  decoder.Timeout(&events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Decode(decoder, "\x1b[A"), Events{Key(0x3A00)});
}

TEST(KeyDecoder, KittyProtocolKeys) {
  const Case cases[] = {
      {"\x1b[27u", {Key(0x001B)}},  // ESC needs no escape time
      {"\x1b[13u", {Key(0x1C0D)}},
      {"\x1b[127;2u", {Key(0x0E08, true)}},
      {"\x1b[97;;97u", {Key(0x1D61)}},
      {"\x1b[97;2;65u", {Key(0x1D41, true)}},
      {"\x1b[97;65;65u", {Key(0x1D41)}},    // CAPS LOCK: capital, no SHIFT
      {"\x1b[97;2u", {Key(0x1D41, true)}},  // no text reported
      {"\x1b[49;2;33u", {Key(0x0121, true)}},
      {"\x1b[99;5u", {Key(0x2B03)}},  // CTRL+C
      {"\x1b[99;6u", {Key(0x2B03, true)}},
      {"\x1b[97;1:3u", {}},                // release
      {"\x1b[97;1:2;97u", {Key(0x1D61)}},  // repeat
      {"\x1b[1;2:1P", {Key(0x8200, true)}},
      {"\x1b[1;1:3P", {}},
      {"\x1b[23~", {}},                // F11 under the protocol, not SHIFT+f·1
      {"\x1b[57419u", {Key(0x3A00)}},  // keypad UP
      // The keypad's '*', '/' and digits: the PC-98's keypad keys, which
      // the browsers' tables name (with and without the text reported).
      {"\x1b[57411;;42u", {Key(0x452A)}},
      {"\x1b[57410u", {Key(0x412F)}},
      {"\x1b[57400;;49u", {Key(0x4A31)}},
      {"\x1b[57404;2;53u", {Key(0x4735, true)}},
      {"\x1b[57442;5u", {}},           // CTRL alone
      {"\x1b[12354;;12354u", {Key(0x0082), Key(0x00A0)}},  // あ
      {"\x1b[57441;2u\x1b[57441;1:3u", {Shift(true), Shift(false)}},
      {"\x1b[57441;2u\x1b[57447;2u\x1b[57441;2:3u",
       {Shift(true), Shift(true), Shift(true)}},  // the right one is held
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.SetKittyMode(true);
    EXPECT_EQ(Decode(decoder, c.bytes), c.events) << Printable(c.bytes);
  }
}

TEST(KeyDecoder, XtermModifyOtherKeys) {
  EXPECT_EQ(Decode("\x1b[27;5;99~"), Events{Key(0x2B03)});
  EXPECT_EQ(Decode("\x1b[27;2;13~"), Events{Key(0x1C0D, true)});
}

}  // namespace
}  // namespace pc98
