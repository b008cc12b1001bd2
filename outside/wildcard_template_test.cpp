#include "outside/wildcard_template.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sjis.h"

namespace zav {
namespace {

std::string Template(const char* text) {
  uint8_t out[kTemplateSize];
  WildcardTemplate(text, out);
  return std::string(reinterpret_cast<const char*>(out), kTemplateSize);
}

bool Matches(const char* pattern, const char* name) {
  uint8_t p[kTemplateSize], n[kTemplateSize];
  WildcardTemplate(pattern, p);
  WildcardTemplate(name, n);
  return TemplateMatches(p, n);
}

TEST(WildcardTemplate, NamePartAndExtension) {
  using namespace std::string_literals;
  EXPECT_EQ(Template("README.TXT"), "README  TXT"s);
  EXPECT_EQ(Template("README"), "README\0\0\0\0\0"s);
  EXPECT_EQ(Template("A.C"), "A       C\0\0"s);
  EXPECT_EQ(Template("*.*"), "???????????"s);
  EXPECT_EQ(Template("*"), "????????\0\0\0"s);
  EXPECT_EQ(Template("AB*.T*"), "AB??????T??"s);
  EXPECT_EQ(Template("LONGERNAME.TEXT"), "LONGERNATEX"s);
  EXPECT_EQ(Template(""), std::string(11, '\0'));
  // Double-byte characters fill two bytes each.
  EXPECT_EQ(Template("日記ソ.TXT"_sj), std::string("日記ソ"_sj) + "  TXT");
  EXPECT_EQ(Template("SRC/MAIN.C"), "SRC/MAINC\0\0"s);
}

TEST(WildcardTemplate, WhatMatches) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "README", true},        {"*.*", "README.TXT", true},
      {"*", "README", true},          {"*", "README.TXT", false},
      {"*.TXT", "README.TXT", true},  {"*.TXT", "README.TX", false},
      {"*.TXT", "README", false},     {"README", "README", true},
      {"README", "README.TXT", false}, {"README", "READMEX", false},
      {"A?C.TXT", "ABC.TXT", true},   {"A?C.TXT", "AC.TXT", false},
      {"A?C.TXT", "ABCD.TXT", false}, {"*.C", "SRC/MAIN.C", true},
      {"MAIN.C", "SRC/MAIN.C", false}, {"R*", "README", true},
      {"R*.*", "README.TXT", true},   {"*.T?T", "A.TXT", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Matches(c.pattern, c.name), c.matches)
        << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace zav
