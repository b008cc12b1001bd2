// Both sides of the settings format: a program file rewritten by zavset is
// loaded by zav's own loader, and its associations are the ones zav's
// lookup finds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "dialogs/prompts.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/scripted_children.h"
#include "platform/pc98/headless.h"
#include "startup/assoc_table.h"
#include "startup/load_settings.h"
#include "startup/lookup_association.h"
#include "startup/settings_block.h"
#include "tests/shipped_tail.h"
#include "tests/zavset_run.h"

namespace {

// Rewrites a shipped program file with zavset and loads it as zav does.
void RewriteAndLoad(zavset_test::Folder* folder, const std::string& config) {
  folder->Write("zav", std::string(3000, '\x90') + shipped::Tail(),
                std::filesystem::perms(0755));
  folder->Write("ZAV.CFG", config);
  zavset_test::Outcome outcome = folder->Run();
  ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
  std::string dos_path;
  ASSERT_GE(dos::DosPathOf((folder->dir() / "zav").string(), &dos_path), 0);
  ::unsetenv("PAGER");
  pc98::headless::Start();
  ASSERT_EQ(zav::LoadSettings(dos_path.c_str()), 0);
}

struct Lookup {
  const char* name;
  int wait;
  std::string line;
};

void ExpectLookups(std::initializer_list<Lookup> lookups) {
  for (const Lookup& lookup : lookups) {
    EXPECT_EQ(zav::LookupAssociation(lookup.name), lookup.wait) << lookup.name;
    EXPECT_EQ(std::string(zav::InputBuffer), lookup.line) << lookup.name;
  }
}

TEST(ZavsetAndLoader, ZavLoadsTheSettingsAndAssociationsZavsetWrote) {
  dos::testing::ScriptedChildren children;  // every pager is found
  zavset_test::Folder folder;
  RewriteAndLoad(&folder,
                 "MODE    =5\nCOLOR_06=白反\nPAGER   =less\nSEL_MK  =*\n"
                 "LZH_SORT=4\nTXT=view\nMAG=mag\nMAG=magd\nGIF=!gv\n"
                 "lzh=lower\nCOM=!\n");
  EXPECT_EQ(zav::Settings.MODE, 5);
  EXPECT_EQ(zav::Settings.COLOR_06, 0xE5);
  EXPECT_EQ(zav::Settings.LZH_SORT, 4);
  EXPECT_STREQ(zav::Settings.PAGER, "less");
  EXPECT_STREQ(zav::Settings.SEL_MK, "*");
  EXPECT_STREQ(zav::Settings.EDITOR, "vz");  // not in the file: kept
  EXPECT_EQ(zav::AssocRecordCount(), 5);
  ExpectLookups({
      {"A.TXT", 0, "view A.TXT"},
      {"pic.mag", 0, "mag pic.mag"},  // the first of two commands
      {"X.GIF", 1, "gv X.GIF"},
      {"GAME.COM", 1, "GAME.COM"},
      {"ARC.LZH", 0, "less ARC.LZH"},  // the lower-case record never matches
      {"README", 0, "less README"},
      {"OLD.JPG", 0, "less OLD.JPG"},  // the shipped associations are gone
  });
}

TEST(ZavsetAndLoader, ZavFindsAnAssociationBlockOfMoreThan32Kb) {
  std::string config;
  for (int i = 0; i < 300; ++i) {
    std::string extension{static_cast<char>('A' + i / 26 % 26),
                          static_cast<char>('A' + i % 26), '0'};
    config += extension + "=" + extension + std::string(96, 'c') + "\n";
  }
  zavset_test::Folder folder;
  RewriteAndLoad(&folder, config + "MODE    =3\n");
  EXPECT_EQ(zav::AssocTable.size(), 4u + 300 * 100 + 300 * 14 + 2);
  EXPECT_EQ(zav::AssocRecordCount(), 300);
  EXPECT_EQ(zav::Settings.MODE, 2);  // reading stopped before that line
  // Commands are taken with at most 40 bytes.
  ExpectLookups({
      {"X.AA0", 0, "AA0" + std::string(37, 'c') + " X.AA0"},
      {"Y.LN0", 0, "LN0" + std::string(37, 'c') + " Y.LN0"},
  });
}

}  // namespace
