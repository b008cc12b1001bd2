/*
 * Checks the conversions against known byte strings, the handling of broken input, the JIS
 * arithmetic in both directions and the stable address of a converted literal.
 */
#include "platform/sjis.h"

#include <gtest/gtest.h>

TEST(Sjis, ConvertsBothWays) {
  EXPECT_EQ(sjis::FromUtf8("終ちゃうの？"),
            "\x8F\x49\x82\xBF\x82\xE1\x82\xA4\x82\xCC\x81\x48");
  EXPECT_EQ(sjis::FromUtf8("ﾏｰｸ"), "\xCF\xB0\xB8");
  EXPECT_EQ(sjis::ToUtf8("\xCF\xB0\xB8"), "ﾏｰｸ");
  EXPECT_EQ(sjis::FromUtf8("～"), "\x81\x60");
}

TEST(Sjis, MarksWhatCannotBeConverted) {
  bool ok = true;
  EXPECT_EQ(sjis::FromUtf8("a\xF0\x9F\x98\x80z", &ok), "a?z");  // an emoji
  EXPECT_FALSE(ok);
  // FromUtf8 sets the flag to true on entry, so the false seen after this call comes from this
  // input and not from the one before.
  EXPECT_EQ(sjis::FromUtf8("a\xFFz", &ok), "a?z");
  EXPECT_FALSE(ok);
  EXPECT_EQ(sjis::ToUtf8("a\x81", &ok), "a\xEF\xBF\xBD");  // cut-off pair
  EXPECT_FALSE(ok);
}

TEST(Sjis, TellsUtf8) {
  EXPECT_TRUE(sjis::IsUtf8("plain"));
  EXPECT_TRUE(sjis::IsUtf8("シアン下"));
  EXPECT_FALSE(sjis::IsUtf8("\x83\x56\x83\x41"));  // シア in Shift-JIS
  EXPECT_FALSE(sjis::IsUtf8("\xC0\x80"));          // overlong NUL
  EXPECT_FALSE(sjis::IsUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(sjis::IsUtf8("\xE3\x82"));          // cut off
}

TEST(Sjis, JisConversionRoundTrips) {
  EXPECT_EQ(sjis::ToJis(0x88, 0x9F), 0x3021);  // 亜
  EXPECT_EQ(sjis::ToJis(0x86, 0xA4), 0x2C26);  // NEC box vertical line
  EXPECT_EQ(sjis::ToJis(0x81, 0x40), 0x2121);
  EXPECT_EQ(sjis::ToJis(0xEA, 0xA4), 0x7426);
  // These leads include both sides of the jump from 9Fh to E0h, where the conversion changes its
  // offset.
  for (int lead : {0x81, 0x86, 0x9F, 0xE0, 0xEF}) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      // 7Fh would give column 60h just as 80h does, and come back as 80h.
      if (trail == 0x7F) continue;
      uint8_t l, t;
      sjis::FromJis(sjis::ToJis(lead, trail), &l, &t);
      ASSERT_EQ(l, lead);
      ASSERT_EQ(t, trail);
    }
  }
}

TEST(Sjis, LiteralIsConvertedOnceAndStable) {
  const char* first = nullptr;
  for (int i = 0; i < 2; ++i) {
    const char* text = "凍結"_sj;
    if (!first) first = text;
    // This compares addresses, not text: the second pass must find the entry that the first one
    // made.
    EXPECT_EQ(text, first);
  }
  EXPECT_STREQ(first, "\x93\x80\x8C\x8B");
}
