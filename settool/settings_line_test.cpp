#include "settool/settings_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sjis.h"

namespace {

constexpr uint8_t kUntouched = 0xEE;

struct Applied {
  bool accepted;
  std::vector<uint8_t> area;
};

// Applies one line (written here in UTF-8) to an area of kUntouched bytes.
Applied Apply(const std::string& utf8_line) {
  std::string line = sjis::FromUtf8(utf8_line);
  Applied result{false, std::vector<uint8_t>(kSettingsAreaLength, kUntouched)};
  const SettingsKey* key = FindSettingsKey(line);
  if (!key) {
    ADD_FAILURE() << "no key in " << utf8_line;
    return result;
  }
  result.accepted = ApplySettingLine(line, *key, result.area.data());
  return result;
}

TEST(SettingsLine, FindsTheKeyOfALine) {
  const struct {
    const char* line;
    const char* key;  // nullptr: an association line
  } cases[] = {
      {"PAGER   =type", "PAGER"},
      {"SEL_SORT=1", "SEL_SORT"},
      {"LZH_SORT=1", "LZH_SORT"},
      {"COLOR_06=シアン下", "COLOR_"},
      {"MAG=mag", nullptr},
      {"Q4 =hsx", nullptr},
      // A key anywhere makes a setting line, even after an extension.
      {"TXT=PAGER", "PAGER"},
      {"xxPAGER =less", "PAGER"},
      // The key in the name columns wins over an earlier one in the value.
      {"EDITOR  =C:\\BIN\\PAGER.EXE", "EDITOR"},
      {"HIST    =MODE", "HIST"},
      // ケ is 83h 50h: its trail byte "P" does not begin a key.
      {"ケAGER=x", nullptr},
  };
  for (const auto& c : cases) {
    const SettingsKey* key = FindSettingsKey(sjis::FromUtf8(c.line));
    if (c.key) {
      ASSERT_NE(key, nullptr) << c.line;
      EXPECT_STREQ(key->name, c.key) << c.line;
    } else {
      EXPECT_EQ(key, nullptr) << c.line;
    }
  }
}

TEST(SettingsLine, StoresAcceptedValues) {
  const struct {
    std::string line;
    int offset;
    std::string stored;  // the bytes from offset on; the rest stays
  } cases[] = {
      {"PAGER   =type", 0, "type" + std::string(28, '\0')},
      {"PAGER   =" + std::string(40, 'x'), 0, std::string(32, 'x')},
      {"PAGER   =", 0, std::string(32, '\0')},
      {"EDITOR  =C:\\BIN\\PAGER.EXE", 33,
       "C:\\BIN\\PAGER.EXE" + std::string(16, '\0')},
      {"xxPAGER =less", 0, "less" + std::string(28, '\0')},
      {"MKY_MV  =0", 66, std::string(1, '\0')},
      {"QQUIT   =1", 67, "\x01"},
      {"H_LEV   =1", 69, "1"},  // the character itself
      {"POP_WK  =2", 70, "\x02"},
      {"HIST    =1", 74, "\x01"},
      {"SEL_MK  =*", 75, "*"},
      {"SEL_MK  =", 75, std::string(1, '\0')},
      {"LZH_ML  =->", 79, "-"},    // only the first byte counts
      {"LZH_MR  =ｶ", 81, "\xB6"},  // half-width katakana is one byte
      {"MODE    =5", 85, "\x05"},
      {"MODE    =1", 85, "\x01"},
      {"SEL_SORT=5", 86, "\x04"},
      {"SEL_SORT=1", 86, std::string(1, '\0')},
      {"SEL_SORT=2 by extension", 86, "\x01"},
      {"SEL_DIR =0", 87, std::string(1, '\0')},
      {"LZH_SORT=5", 90, "\x05"},
      {"ESC_RET =1", 93, "\x01"},
      {"DRV_SV  =1", 130, "\x01"},
      {"DRV_CR  =0", 131, std::string(1, '\0')},
      {"LZH_RA  =1", 133, "\x01"},
      {"FEP_CTRL=1", 134, "\x01"},
      {"COLOR_06=シアン下", 105, "\xA9"},
      {"COLOR_11=反", 110, "\x04"},
      {"COLOR_11=白ブ反下", 110, "\x0E"},  // the mask takes no colour
      {"COLOR_11=", 110, std::string(1, '\0')},
      {"COLOR_00=黒", 99, "\x01"},
      {"COLOR_30=白反転", 129, "\xE5"},
      {"COLOR_23=マゼンタ点滅ブ", 122, "\x63"},
      {"COLOR_09=白と黒", 108, "\x01"},  // 黒 is tried before 白
      {"COLOR_01=青下線", 100, "\x29"},
  };
  for (const auto& c : cases) {
    Applied result = Apply(c.line);
    EXPECT_TRUE(result.accepted) << c.line;
    std::vector<uint8_t> expected(kSettingsAreaLength, kUntouched);
    std::memcpy(expected.data() + c.offset, c.stored.data(), c.stored.size());
    EXPECT_EQ(result.area, expected) << c.line;
  }
}

TEST(SettingsLine, RefusesBrokenLinesWithoutChangingAnything) {
  const char* cases[] = {
      "PAGER=type",  // "=" not in column 9
      "PAGER    =type",  "MODE",        "MODE    =4",  "MODE    =",
      "QQUIT   =2",      "H_LEV   =3",  "POP_WK  =3",  "SEL_SORT=0",
      "LZH_SORT=6",      "FEP_CTRL=y",
      "COLOR_05=ピンク",  // no colour word
      "COLOR_05=",
      "COLOR_31=白",  // entry numbers name bytes 99 to 129 only
      "COLOR_99=白",     "COLOR_6 =白", "COLOR_-1=白", "COLOR_A1=白",
      "SEL_MK  =◆",  // half a double-byte character
  };
  for (const char* line : cases) {
    Applied result = Apply(line);
    EXPECT_FALSE(result.accepted) << line;
    EXPECT_EQ(result.area,
              std::vector<uint8_t>(kSettingsAreaLength, kUntouched))
        << line;
  }
  // A lone lead byte of a broken Shift-JIS file is refused as well.
  uint8_t area[kSettingsAreaLength] = {};
  const SettingsKey* key = FindSettingsKey("LZH_ML  =\x81");
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(ApplySettingLine("LZH_ML  =\x81", *key, area));
  EXPECT_EQ(area[79], 0);
}

}  // namespace
