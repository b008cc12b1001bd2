#include "outside/host_viewers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/msdos/scripted_children.h"
#include "startup/environment.h"

namespace zav {
namespace {

TEST(HostViewers, TheCommandOrTheFirstStandInThatExists) {
  const struct {
    const char* command;
    std::vector<std::string> missing;
    const char* runs;
    int pause;
  } pagers[] = {
      {"type", {}, "less", 0},  // MS-DOS's TYPE would vanish at once
      {"TYPE", {"less"}, "more", 0},
      {"type", {"less", "more"}, "type", 1},
      {"lv -c", {}, "lv -c", 0},
      {"lv -c", {"lv"}, "less", 0},
      {"LESS=-R less", {"LESS=-R"}, "LESS=-R less", 0},  // the shell's to read
      {"", {}, "less", 0},
      {"", {"less", "more"}, "type", 1},  // never the file itself
  }, editors[] = {
      {"vz", {"vz"}, "editor", 0},
      {"vz", {"vz", "editor"}, "vi", 0},
      {"vz", {"vz", "editor", "vi"}, "vz", 1},
      {"emacs -nw", {}, "emacs -nw", 0},
      {"type", {"type"}, "editor", 0},  // TYPE edits nothing
  };
  auto check = [](const auto& cases, char* setting, ViewerCommand (*host)()) {
    for (const auto& c : cases) {
      dos::testing::ScriptedChildren children;
      for (const std::string& name : c.missing) children.Missing(name);
      std::strcpy(setting, c.command);
      ViewerCommand viewer = host();
      EXPECT_EQ(viewer.text, c.runs) << c.command;
      EXPECT_EQ(viewer.pause, c.pause) << c.command;
    }
  };
  check(pagers, PagerCommand, HostPager);
  check(editors, EditorCommand, HostEditor);
}

}  // namespace
}  // namespace zav
