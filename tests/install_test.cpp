// cmake --install as a packager or a user runs it, into a folder of the
// test's own: the programs where they belong, byte for byte as built (zav
// keeps its settings tail), lha where an installed zav looks for it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  ASSERT_EQ(std::system(command.c_str()), 0) << Bytes(prefix / "log");

  fs::path bin = prefix / ZAV_BINDIR;
  for (const char* program : {"zav", "zavset"}) {
    EXPECT_TRUE(Executable(bin / program)) << program;
    EXPECT_EQ(Bytes(bin / program),
              Bytes(fs::path(ZAV_BINARY_DIR) / program))
        << program;
  }
  // Not on PATH beside zav, but where zav's program search looks.
  EXPECT_FALSE(fs::exists(bin / "lha"));
  fs::path lha = bin / ZAV_HELPERS_RELATIVE / "lha";
  EXPECT_TRUE(Executable(lha)) << lha;
  EXPECT_EQ(Bytes(lha), Bytes(fs::path(ZAV_BINARY_DIR) / "lha"));
  fs::path doc = prefix / ZAV_DOCDIR;
  for (const char* file : {"LICENSE", "README.md", "ZAV.CFG"})
    EXPECT_TRUE(fs::is_regular_file(doc / file)) << file;
  EXPECT_NE(Bytes(doc / "LICENSE").find("MIT License"), std::string::npos);
  fs::remove_all(prefix);
}

}  // namespace
