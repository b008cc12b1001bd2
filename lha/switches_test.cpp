// Switch strings as zav passes them and as users type them.
#include "lha/switches.h"

#include <gtest/gtest.h>

namespace lha {
namespace {

// A switch string and the values expected after parsing it. The table rows fill the fields by
// position, so a new field must be added to every row in the same place.
struct Case {
  const char* text;
  // {} expects the switch to stay unset, which differs from false: "-p" leaves it unset,
  // "-px0m1a1" makes it false.
  std::optional<bool> directories;
  int recursion;
  bool attributes;
  // Unset is likewise not level 0, which "-xr2a1h0z2" asks for.
  std::optional<int> header_level;
  int store;
  bool full_paths, no_time_check;
  int quiet;
  bool no_questions;
};

TEST(Switches, TheShellsStringsMeanWhatTheUsageSays) {
  const Case cases[] = {
      {"-xr2a1h2z2", true, 2, true, 2, 2, false, false, 0, false},
      {"-xr2a1h0z2", true, 2, true, 0, 2, false, false, 0, false},
      {"-a1h1z2", {}, 0, true, 1, 2, false, false, 0, false},
      {"-px1m1a1", true, 0, true, {}, 0, true, false, 0, true},
      {"-px0m1a1", false, 0, true, {}, 0, true, false, 0, true},
      {"-x1m1a1", true, 0, true, {}, 0, false, false, 0, true},
      {"-m1a1", {}, 0, true, {}, 0, false, false, 0, true},
      {"-p", {}, 0, false, {}, 0, true, false, 0, false},
      {"-pcn2", {}, 0, false, {}, 0, true, true, 2, false},
      {"-cn2", {}, 0, false, {}, 0, false, true, 2, false},
      {"-XR2A1", true, 2, true, {}, 0, false, false, 0, false},
      {"-z", {}, 0, false, {}, 1, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh object for each row, so a switch absent from the string must show its default.
    Switches s;
    std::string error;
    ASSERT_TRUE(ParseSwitches(c.text, &s, &error)) << error;
    EXPECT_EQ(s.directories, c.directories);
    EXPECT_EQ(s.recursion, c.recursion);
    EXPECT_EQ(s.attributes, c.attributes);
    EXPECT_EQ(s.header_level, c.header_level);
    EXPECT_EQ(s.store, c.store);
    EXPECT_EQ(s.full_paths, c.full_paths);
    EXPECT_EQ(s.no_time_check, c.no_time_check);
    EXPECT_EQ(s.quiet, c.quiet);
    EXPECT_EQ(s.no_questions, c.no_questions);
  }
}

// One Switches object goes through all the calls, so their order matters: "-o6x0" replaces the
// method set by "-o7", and "-x" turns the directories back on.
TEST(Switches, MethodAndLaterWordsOverride) {
  Switches s;
  std::string error;
  EXPECT_EQ(s.method, lzh::Method::kLh5);
  ASSERT_TRUE(ParseSwitches("-o7", &s, &error));
  EXPECT_EQ(s.method, lzh::Method::kLh7);
  ASSERT_TRUE(ParseSwitches("-o6x0", &s, &error));
  EXPECT_EQ(s.method, lzh::Method::kLh6);
  ASSERT_TRUE(ParseSwitches("-x", &s, &error));
  EXPECT_EQ(s.directories, true);
}

// "-h" fails although its default of 1 is within range, because h needs a digit. In "-x-" the
// second "-" is looked up as a letter.
TEST(Switches, BadLettersAndDigitsAreRefusedByName) {
  const std::pair<const char*, const char*> cases[] = {
      {"-q", "unknown switch \"q\""},
      {"-xr2a1h3z2", "switch \"h\" takes 0 to 2"},
      {"-h", "switch \"h\" takes 0 to 2"},
      {"-o4", "switch \"o\" takes 5, 6 or 7"},
      {"-o", "switch \"o\" takes 5, 6 or 7"},
      {"-a2", "switch \"a\" takes 0 to 1"},
      {"-x-", "unknown switch \"-\""},
  };
  for (const auto& [text, message] : cases) {
    Switches s;
    std::string error;
    EXPECT_FALSE(ParseSwitches(text, &s, &error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

}  // namespace
}  // namespace lha
