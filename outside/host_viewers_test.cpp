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
  for (const auto& c : pagers) {
    dos::testing::ScriptedChildren children;
    for (const std::string& name : c.missing) children.Missing(name);
    std::strcpy(PagerCommand, c.command);
    ViewerCommand pager = HostPager();
    EXPECT_EQ(pager.text, c.runs) << c.command;
    EXPECT_EQ(pager.pause, c.pause) << c.command;
  }
  for (const auto& c : editors) {
    dos::testing::ScriptedChildren children;
    for (const std::string& name : c.missing) children.Missing(name);
    std::strcpy(EditorCommand, c.command);
    ViewerCommand editor = HostEditor();
    EXPECT_EQ(editor.text, c.runs) << c.command;
    EXPECT_EQ(editor.pause, c.pause) << c.command;
  }
}

}  // namespace
}  // namespace zav
