#include "platform/msdos/wildcard.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace {

using dos::host::FcbForm;
using dos::host::MatchesPattern;

TEST(Wildcard, FcbForms) {
  EXPECT_EQ(FcbForm("README.TXT"), "README  TXT");
  EXPECT_EQ(FcbForm("*.*"), "???????????");
  EXPECT_EQ(FcbForm("A*.T*"), "A???????T??");
  EXPECT_EQ(FcbForm("*"), "????????   ");
  EXPECT_EQ(FcbForm("ab*xyz.c"), "AB??????C  ");  // after '*' ignored
  EXPECT_EQ(FcbForm("TOOLONGNAME.TEXT"), "TOOLONGNTEX");
  EXPECT_EQ(FcbForm(".."), "..         ");
}

TEST(Wildcard, DosMatching) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "README", true},  // no extension
      {"*.*", "..", true},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"*.", "README", true},
      {"*.TXT", "README.TXT", true},
      {"*.txt", "README.TXT", true},
      {"*.TXT", "README.TX", false},
      {"*.TX?", "README.TX", true},  // '?' also matches the blank
      {"A?C.TXT", "ABC.TXT", true},
      {"A?C.TXT", "AC.TXT", false},
      {"AB?", "AB", true},
      {"README", "README", true},
      {"README", "README.TXT", false},
      {"R*E.DOC", "READ.DOC", true},  // after '*' nothing counts
      {"*.*", "日記.TXT", true},
      {"日*.TXT", "日記.TXT", true},
      {"月*.TXT", "日記.TXT", false},
      {"??.TXT", "日.TXT", true},  // a double-byte character is two bytes
      {"?.TXT", "日.TXT", false},
      {".", ".", true},
      {".", "..", false},
      {"*.TXT", ".", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(sjis::FromUtf8(c.pattern), sjis::FromUtf8(c.name)),
              c.match)
        << c.pattern << " " << c.name;
  }
}

}  // namespace
