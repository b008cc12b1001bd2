#include "settool/program_tail.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shipped_tail.h"

namespace {

// The 250 bytes in front of the shipped association block.
std::string ShippedWindow() {
  std::string window = std::string(11, 'E') + shipped::SettingsBlock() +
                       std::string(shipped::kWork2);
  EXPECT_EQ(window.size(), static_cast<size_t>(kTailWindowLength));
  return window;
}

TEST(ProgramTail, FindsTheSettingsBlockOfAShippedFile) {
  std::string window = ShippedWindow();
  SettingsPlace place;
  ASSERT_TRUE(FindSettingsPlace(window, &place));
  EXPECT_EQ(place.version, 27 + 11);
  EXPECT_EQ(place.settings, 27 + 18);
  EXPECT_EQ(window.substr(place.settings, 196), shipped::SettingsArea());
  EXPECT_EQ(VersionText(window, place), "5.00  ");
}

TEST(ProgramTail, RefusesAWindowWithoutARoomySettingsBlock) {
  SettingsPlace place;
  std::string window = ShippedWindow();
  window[27] = 'S';  // "S WORK>" is not the marker
  EXPECT_FALSE(FindSettingsPlace(window, &place));
  // The marker too near the end for the settings area to follow it.
  std::string late = std::string(40, 'E') + shipped::SettingsBlock();
  late.resize(kTailWindowLength);
  EXPECT_FALSE(FindSettingsPlace(late, &place));
  EXPECT_FALSE(FindSettingsPlace("", &place));
}

TEST(ProgramTail, KnowsVersionsBeginningWithFivePoint) {
  EXPECT_TRUE(IsKnownVersion("5.00  "));
  EXPECT_TRUE(IsKnownVersion("5."));
  EXPECT_FALSE(IsKnownVersion("4.00  "));
  EXPECT_FALSE(IsKnownVersion("50"));
  EXPECT_FALSE(IsKnownVersion("5"));
  EXPECT_FALSE(IsKnownVersion(""));
  std::string window = ShippedWindow();
  window[38 + 1] = '\0';  // the version text cut to "5"
  SettingsPlace place;
  ASSERT_TRUE(FindSettingsPlace(window, &place));
  EXPECT_EQ(VersionText(window, place), "5");
}

}  // namespace
