#include "platform/msdos/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sjis.h"

namespace {

using dos::host::AliasBasisOf;
using dos::host::AliasName;
using dos::host::NameTable;
using dos::host::NaturalDosName;

TEST(ShortNames, NaturalNames) {
  struct Case {
    std::string host;
    std::string dos;  // "" when the name needs an alias
  } cases[] = {
      {"readme.txt", "README.TXT"},
      {"Makefile", "MAKEFILE"},
      {"ABCDEFGH.IJK", "ABCDEFGH.IJK"},
      {"a-b_c!{}.$~1", "A-B_C!{}.$~1"},
      {"日記.txt", "日記.TXT"_sj},
      {"ｶﾅ.doc", "ｶﾅ.DOC"_sj},
      {"日本語日本", ""},  // 10 bytes in Shift-JIS
      {"日本語日.txt", "日本語日.TXT"_sj},
      {"ABCDEFGHI", ""},
      {"a.html", ""},
      {"a.b.c", ""},
      {".bashrc", ""},
      {"trailing.", ""},
      {"two words", ""},
      {"a+b", ""},
      {"x[1]", ""},
      {"\xFF\xFE", ""},               // not UTF-8
      {"smile\xF0\x9F\x98\x80", ""},  // CP932 has no emoji
      {"", ""},
  };
  for (const Case& c : cases) {
    auto natural = NaturalDosName(c.host);
    EXPECT_EQ(natural.value_or(""), c.dos) << c.host;
  }
}

TEST(ShortNames, Aliases) {
  struct Case {
    std::string host;
    int number;
    std::string alias;
  } cases[] = {
      {"LongNames.txt", 1, "LONGNA~1.TXT"},
      {"LongNames.txt", 10, "LONGN~10.TXT"},
      {"LongNames.txt", 123456, "L~123456.TXT"},
      {".bashrc", 1, "BASHRC~1"},
      {"archive.tar.gz", 1, "ARCHIV~1.GZ"},
      {"a+b c.json", 1, "A_BC~1.JSO"},
      {"\xFF\xFE"
       "abc",
       1, "__ABC~1"},
      {"...", 1, "_~1"},
      {"日本語のファイル.txt", 1, "日本語~1.TXT"_sj},
      {"a日本語.txt", 1, "A日本~1.TXT"_sj},  // no half character
      {"x.日本", 1, "X~1.日"_sj},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AliasName(AliasBasisOf(c.host), c.number), c.alias) << c.host;
}

std::string DosOf(const NameTable& table, const std::string& host) {
  auto dos = table.DosNameOf(host);
  return dos ? std::string(*dos) : "(none)";
}

TEST(ShortNames, ClashesAndOrder) {
  NameTable table;
  table.Bind({"readme.txt", "LongNames.txt", "README.TXT", "Readme.txt",
              "LONGNA~1.TXT", "LongNames2.txt", "Other.c"});
  EXPECT_EQ(DosOf(table, "README.TXT"), "README.TXT");  // spelled so: wins
  EXPECT_EQ(DosOf(table, "Readme.txt"), "README~1.TXT");
  EXPECT_EQ(DosOf(table, "readme.txt"), "README~2.TXT");
  EXPECT_EQ(DosOf(table, "LONGNA~1.TXT"), "LONGNA~1.TXT");  // a real name
  EXPECT_EQ(DosOf(table, "LongNames.txt"), "LONGNA~2.TXT");
  EXPECT_EQ(DosOf(table, "LongNames2.txt"), "LONGNA~3.TXT");
  EXPECT_EQ(DosOf(table, "Other.c"), "OTHER.C");
  EXPECT_EQ(*table.HostNameOf("LONGNA~2.TXT"), "LongNames.txt");

  NameTable two;
  two.Bind({"readme.txt", "Readme.txt"});  // none spelled in upper case
  EXPECT_EQ(DosOf(two, "Readme.txt"), "README.TXT");
  EXPECT_EQ(DosOf(two, "readme.txt"), "README~1.TXT");
}

TEST(ShortNames, FreshDerivationDependsOnTheListingAlone) {
  std::vector<std::string> names = {"b long name.txt", "A long name.txt",
                                    "c.TXT", "C.txt", "z"};
  NameTable forward, backward;
  forward.Bind(names);
  backward.Bind(std::vector<std::string>(names.rbegin(), names.rend()));
  for (const std::string& name : names)
    EXPECT_EQ(DosOf(forward, name), DosOf(backward, name)) << name;
}

TEST(ShortNames, KeptNamesWhileEntriesComeAndGo) {
  NameTable table;
  table.Bind({"LongName_a.txt", "LongName_b.txt", "Readme.txt"});
  EXPECT_EQ(DosOf(table, "LongName_a.txt"), "LONGNA~1.TXT");
  EXPECT_EQ(DosOf(table, "LongName_b.txt"), "LONGNA~2.TXT");

  // a goes: b keeps its name, and a's alias is not given to a newcomer.
  table.Bind({"LongName_0.txt", "LongName_b.txt", "Readme.txt"});
  EXPECT_EQ(DosOf(table, "LongName_b.txt"), "LONGNA~2.TXT");
  EXPECT_EQ(DosOf(table, "LongName_0.txt"), "LONGNA~3.TXT");
  EXPECT_EQ(*table.HostNameOf("LONGNA~1.TXT"), "LongName_a.txt");

  // A natural name passes to the spelling that is there now.
  table.Bind({"LongName_0.txt", "LongName_b.txt", "README.txt"});
  EXPECT_EQ(DosOf(table, "README.txt"), "README.TXT");

  // Derived afresh, as another process would.
  table.Clear();
  table.Bind({"LongName_0.txt", "LongName_b.txt", "README.txt"});
  EXPECT_EQ(DosOf(table, "LongName_0.txt"), "LONGNA~1.TXT");
  EXPECT_EQ(DosOf(table, "LongName_b.txt"), "LONGNA~2.TXT");
}

TEST(ShortNames, ManyAliasesOfOneBasisStayUnique) {
  std::vector<std::string> names;
  for (int i = 0; i < 1200; ++i)
    names.push_back("IMG_2023_" + std::to_string(i) + ".jpeg");
  NameTable table;
  table.Bind(names);
  std::vector<std::string> seen;
  for (const std::string& name : names) {
    std::string dos = DosOf(table, name);
    EXPECT_TRUE(dos::host::IsValidShortName(dos)) << dos;
    seen.push_back(dos);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(DosOf(table, "IMG_2023_0.jpeg"), "IMG_20~1.JPE");
  // Numbered in byte order of the host names: "..._999" comes last.
  EXPECT_EQ(DosOf(table, "IMG_2023_999.jpeg"), "IMG~1200.JPE");
}

// Entries coming and going by the thousand, some differing only in case:
// every DOS name stays valid and bound to one host name, names of entries
// that stay never change, and bindings kept for gone entries are dropped
// once they far outnumber the entries there.
TEST(ShortNames, BindingsStayOneToOneThroughChurn) {
  std::vector<std::string> listing;
  for (int i = 0; i < 3000; ++i)
    listing.push_back("Long name " + std::to_string(i) + ".txt");
  for (int i = 0; i < 50; ++i) listing.push_back("f" + std::to_string(i));
  NameTable table;
  table.Bind(listing);
  std::vector<std::string> kept(listing.begin() + 2900, listing.end());
  std::vector<std::string> kept_names;
  for (const std::string& host : kept) kept_names.push_back(DosOf(table, host));

  for (int i = 0; i < 2900; ++i) table.Remove(listing[i]);
  for (int i = 0; i < 50; ++i) {
    table.Remove("f" + std::to_string(i));
    table.Add("F" + std::to_string(i));  // the natural name passes on
  }
  std::vector<std::string> now(listing.begin() + 2900, listing.begin() + 3000);
  for (int i = 0; i < 50; ++i) now.push_back("F" + std::to_string(i));
  for (int i = 0; i < 300; ++i)
    now.push_back("Long name new " + std::to_string(i) + ".txt");
  table.Bind(now);

  std::vector<std::string> seen;
  for (const std::string& host : now) {
    std::string dos = DosOf(table, host);
    EXPECT_TRUE(dos::host::IsValidShortName(dos)) << host;
    auto back = table.HostNameOf(dos);
    ASSERT_TRUE(back) << dos;
    EXPECT_EQ(*back, host);
    EXPECT_TRUE(table.IsPresent(host));
    seen.push_back(dos);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  for (size_t i = 0; i < 100; ++i)
    EXPECT_EQ(DosOf(table, kept[i]), kept_names[i]);
  EXPECT_EQ(DosOf(table, "F7"), "F7");
  EXPECT_FALSE(table.IsPresent("f7"));
  // 2,900 gone bindings outnumber the 450 entries: they were dropped, so
  // the alias of the first gone entry is given again.
  EXPECT_EQ(DosOf(table, "Long name new 0.txt"), "LONGNA~1.TXT");
  EXPECT_EQ(DosOf(table, listing[0]), "(none)");
}

// Keys erased from the middle of probe chains (and chains that wrap round
// the end of the slots) leave every other key found with its value, through
// growing and clearing; the text of erased keys counts as unused.
TEST(ShortNames, TextMapFindsEveryKeyThroughErasures) {
  dos::host::TextMap<int> map;
  auto key = [](int i) { return "KEY" + std::to_string(i * 7919 % 1000); };
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 700; ++i) map[key(i)] = i + 1;
    size_t unused = map.Unused();
    for (int i = 0; i < 700; i += 3) map.Erase(key(i));
    map.Erase("KEY-absent");
    EXPECT_GT(map.Unused(), unused);
    for (int i = 0; i < 700; ++i) {
      int* value = map.Find(key(i));
      if (i % 3 == 0) {
        EXPECT_EQ(value, nullptr) << key(i);
      } else {
        ASSERT_NE(value, nullptr) << key(i);
        EXPECT_EQ(*value, i + 1);
      }
    }
    for (int i = 0; i < 700; i += 3) EXPECT_EQ(map[key(i)], 0) << key(i);
    uint32_t at = map.Keep("kept text");
    EXPECT_EQ(map.Text(at, 9), "kept text");
    map.Clear();
    EXPECT_EQ(map.Find(key(1)), nullptr);
  }
}

}  // namespace
