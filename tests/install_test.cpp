// cmake --install as a packager or a user runs it, into a folder of the
// test's own: the programs where they belong, byte for byte as built (zav
// keeps its settings tail), lha where an installed zav looks for it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

using zav_test::ReadFile;

bool Executable(const fs::path& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & S_IXUSR);
}

TEST(Install, ProgramsLicenceAndHelpersInTheirFolders) {
  char pattern[] = "/tmp/zav-install-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  fs::path prefix = pattern;
  std::string command = std::string(CMAKE_COMMAND) + " --install " +
                        ZAV_BINARY_DIR + " --prefix " + prefix.string() +
                        " > " + (prefix / "log").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(prefix / "log");

  fs::path bin = prefix / ZAV_BINDIR;
  for (const char* program : {"zav", "zavset"}) {
    EXPECT_TRUE(Executable(bin / program)) << program;
    EXPECT_EQ(ReadFile(bin / program),
              ReadFile(fs::path(ZAV_BINARY_DIR) / program))
        << program;
  }
  // Not on PATH beside zav, but where zav's program search looks.
  EXPECT_FALSE(fs::exists(bin / "lha"));
  fs::path lha = bin / ZAV_HELPERS_RELATIVE / "lha";
  EXPECT_TRUE(Executable(lha)) << lha;
  EXPECT_EQ(ReadFile(lha), ReadFile(fs::path(ZAV_BINARY_DIR) / "lha"));
  fs::path doc = prefix / ZAV_DOCDIR;
  for (const char* file : {"LICENSE", "README.md", "ZAV.CFG"})
    EXPECT_TRUE(fs::is_regular_file(doc / file)) << file;
  EXPECT_NE(ReadFile(doc / "LICENSE").find("MIT License"), std::string::npos);

  // The installed zav runs that lha for a command line typed at H, with
  // the build's folders nowhere on PATH.
  fs::create_directories(prefix / "home");
  fs::path found = prefix / "found";
  zav_test::TmuxSession session(
      80, 25,
      "cd " + prefix.string() + " && HOME=" + (prefix / "home").string() +
          " PATH=/usr/bin:/bin " + (bin / "zav").string() +
          "; exec sleep 600");
  ASSERT_TRUE(session.WaitForText("L:"));
  session.Press("h");
  ASSERT_TRUE(session.WaitForText("[ "));
  session.PressText("command -v lha > " + found.string());
  session.Press("Enter");
  EXPECT_TRUE(zav_test::TmuxSession::WaitUntil(
      [&] { return !ReadFile(found).empty(); }));
  EXPECT_EQ(ReadFile(found), fs::weakly_canonical(lha).string() + "\n");
  fs::remove_all(prefix);
}

}  // namespace
