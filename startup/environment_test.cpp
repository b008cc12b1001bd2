#include "startup/environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/msdos/files.h"
#include "platform/msdos/system.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

// Sets variables for one test and puts the old values back.
class Environment {
 public:
  void Set(const char* name, const char* value) {
    saved_.push_back({name, dos::GetEnvironment(name)});
    dos::SetEnvironment(name, value);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      dos::SetEnvironment(it->first.c_str(),
                          it->second ? it->second->c_str() : nullptr);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WorkDir, BackslashIsAddedWhenMissing) {
  struct Case {
    const char* value;
    const char* spec;
  };
  const Case cases[] = {
      {"D:\\TEMP", "@D:\\TEMP\\"}, {"D:\\TEMP\\", "@D:\\TEMP\\"},
      {"D:\\", "@D:\\"},           {"", "@"},
      {"/tmp", "@/tmp\\"},
  };
  for (const Case& c : cases) {
    SetWorkDir(c.value);
    EXPECT_STREQ(WorkDirSpec, c.spec) << c.value;
    EXPECT_STREQ(WorkDir, c.spec + 1);
    EXPECT_EQ(WorkDirSpecLength, std::strlen(c.spec));
  }
  // 表 is 95h 5Ch: its trail byte is not a backslash.
  std::string kanji = "D:\\"_sj + std::string("表"_sj);
  SetWorkDir(kanji.c_str());
  EXPECT_EQ(std::string(WorkDirSpec), "@" + kanji + "\\");
  SetWorkDir(std::string(200, 'A').c_str());  // no room to name files in it
  EXPECT_STREQ(WorkDirSpec, "@");
}

TEST(Environment, ZavBeforeTmpBeforeThePrivateFolder) {
  Environment env;
  env.Set("ZAV", "D:\\ZAVWORK");
  env.Set("TMP", "D:\\TMP");
  DeriveEnvironment();
  EXPECT_STREQ(WorkDirSpec, "@D:\\ZAVWORK\\");
  env.Set("ZAV", nullptr);
  DeriveEnvironment();
  EXPECT_STREQ(WorkDirSpec, "@D:\\TMP\\");
  env.Set("TMP", nullptr);
  DeriveEnvironment();
  std::string folder = dos::DefaultWorkDirectory();
  EXPECT_FALSE(folder.empty());
  EXPECT_EQ(std::string(WorkDirSpec), "@" + folder);
  EXPECT_EQ(folder.back(), '\\');
}

// Linux users set TMP to a host path: it names that folder, so the work
// files land in it and not in a folder of that name on the current drive.
TEST(Environment, HostPathAsWorkDirectory) {
  Environment env;
  char host[] = "/tmp/zav-workdir-XXXXXX";
  ASSERT_NE(mkdtemp(host), nullptr);
  env.Set("ZAV", nullptr);
  env.Set("TMP", host);
  DeriveEnvironment();
  ASSERT_EQ(WorkDir[1], ':') << WorkDirSpec;
  std::string file = std::string(WorkDir) + "PROBE.TXT";
  int handle = dos::Create(file.c_str(), 0);
  ASSERT_GE(handle, 0) << file;
  dos::Close(handle);
  std::string probe = std::string(host) + "/PROBE.TXT";
  EXPECT_EQ(access(probe.c_str(), F_OK), 0) << file;
  unlink(probe.c_str());
  rmdir(host);
}

TEST(Environment, PagerAndEditorFromTheEnvironmentFirst) {
  Environment env;
  Settings = kBuiltInSettings;
  env.Set("PAGER", nullptr);
  env.Set("EDITOR", "nano -v");
  DeriveEnvironment();
  EXPECT_STREQ(PagerCommand, "type");
  EXPECT_STREQ(EditorCommand, "nano -v");
  env.Set("PAGER", "less");
  std::strcpy(Settings.PAGER, "more");
  DeriveEnvironment();
  EXPECT_STREQ(PagerCommand, "less");
  // A setting that fills its whole field is read up to the field's end.
  env.Set("PAGER", nullptr);
  std::memset(Settings.PAGER, 'p', sizeof Settings.PAGER);
  DeriveEnvironment();
  EXPECT_EQ(std::string(PagerCommand), std::string(33, 'p'));
  Settings = kBuiltInSettings;
}

TEST(Environment, TimeZoneAndArchiverSwitches) {
  Environment env;
  env.Set("TZ", nullptr);
  Settings = kBuiltInSettings;
  Settings.H_LEV = '1';
  DeriveEnvironment();
  if (dos::HostHasTimeZone())
    EXPECT_EQ(dos::GetEnvironment("TZ"), std::nullopt);
  else
    EXPECT_EQ(dos::GetEnvironment("TZ"), "JST-9");
  EXPECT_STREQ(LhaSwitchesAll, "-xr2a1h1z2");
  EXPECT_STREQ(LhaSwitchesMarked, "-a1h1z2");
  env.Set("TZ", "UTC0");
  Settings.H_LEV = '2';
  DeriveEnvironment();
  EXPECT_EQ(dos::GetEnvironment("TZ"), "UTC0");
  EXPECT_STREQ(LhaSwitchesAll, "-xr2a1h2z2");
  EXPECT_STREQ(LhaSwitchesMarked, "-a1h2z2");
  Settings = kBuiltInSettings;
}

}  // namespace
}  // namespace zav
