// Nothing of the user's is lost when a pack, a delete or a copy into a new
// archive is cut short: zav killed with its children at any moment leaves
// every archive as it was or complete, and a disk that fills up leaves the
// old archive and says so on the screen. Each run is the shell's logic on
// the headless screen in a process of its own, with the real lha as its
// child; the files are the corpus's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/member_copy.h"
#include "archive/member_ops.h"
#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/marks.h"
#include "outside/pack.h"
#include "outside/unpack.h"
#include "outside/work_files.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/sjis.h"
#include "startup/environment.h"
#include "tests/support/shared_files.h"
#include "tree/tree_table.h"

namespace zav {
namespace {

namespace fs = std::filesystem;
using namespace zav::testing;
using Clock = std::chrono::steady_clock;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of its own: the corpus set copied into files/, work/ for the
// work files; drive T: is its root in every process of a run.
struct Place {
  Place() {
    char pattern[] = "/tmp/zav-safety-XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root / "files/OUT");
    fs::create_directories(root / "work");
  }
  ~Place() { fs::remove_all(root); }
  void CopyCorpus(const std::string& set) {
    for (const auto& entry : fs::directory_iterator(zav_test::SharedPath(
             "corpus/" + set)))
      fs::copy_file(entry.path(), root / "files" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  }
  fs::path root;
};

// What a run does in its process, on the headless screen with T: mapped.
using Body = std::function<void()>;

// Starts the run in a process group of its own (zav and its children), the
// output of both into `out`. With `private_disk` the folder `disk` is a
// tmpfs of that many bytes, seen only by the run (a private mount
// namespace); false when this host does not allow that.
pid_t StartRun(const Place& place, const Body& body,
               const std::string& out = "/dev/null", size_t disk_bytes = 0) {
  pid_t child = fork();
  if (child != 0) {
    if (child > 0) setpgid(child, child);
    return child;
  }
  setpgid(0, 0);
  if (disk_bytes != 0) {
    std::string options = "size=" + std::to_string(disk_bytes);
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", (place.root / "files/OUT").c_str(), "tmpfs", 0,
              options.c_str()) != 0)
      _exit(77);
  }
  int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 1);
  dup2(fd, 2);
  setenv("ZAV_DRIVES", ("T:=" + place.root.string()).c_str(), 1);
  dos::MapDrive('T', place.root.string());
  dos::SetCurrentDrive('T' - 'A');
  StartTestScreen();
  ResetWorkFilesState();
  ResetTreeState();
  SetWorkDir("T:\\WORK");
  std::strcpy(LhaSwitchesAll, "-xr2a1h2z2");
  std::strcpy(LhaSwitchesMarked, "-a1h2z2");
  try {
    body();
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

int Finish(pid_t run) {
  int status = 0;
  waitpid(run, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The runs' commands. Each lists its folder first, as the browsers do.
void ListFolder(const char* spec) {
  std::strcpy(CurrentPath, spec);
  DirPartLength = static_cast<uint8_t>(std::strrchr(spec, '\\') - spec + 1);
  CursorName[0] = '\0';
  ReReadList();
}

// Every file of T:\FILES into T:\FILES\OUT\ARC.LZH, method A.
void PackEverything() {
  ListFolder("T:\\FILES\\*.*");
  InvertAllMarks();
  Press({Letter('A'), {pc98::kScanHomeClr}});
  pc98::headless::PushText("OUT\\ARC.LZH");
  Press({kReturn, kSpace});
  PackMarkedFiles();
}

// The archive T:\FILES\OUT\ARC.LZH open, as the directory browser hands it
// over.
void OpenArchive() {
  dos::ChangeDirectory("T:\\FILES\\OUT");
  std::strcpy(CurrentPath, "T:\\FILES\\OUT\\ARC.LZH");
  DirPartLength = 13;
  std::strcpy(CursorName, "ARC.LZH");
  if (ReadArchive() != 0) _exit(4);
  ArchiveList.shown = ArchiveList.count;
}

// Every second member deleted.
void DeleteHalf() {
  OpenArchive();
  for (uint32_t i = 0; i < ArchiveList.count; i += 2)
    ArchiveList[i].flags |= kMemberMarked;
  MarkedCount = (ArchiveList.count + 1) / 2;
  Press({Letter('Y'), Letter('Y'), kSpace});
  DeleteMembers();
}

// Every member copied into T:\FILES\OUT\NEW.LZH.
void CopyEverything() {
  OpenArchive();
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    ArchiveList[i].flags |= kMemberMarked;
  MarkedCount = ArchiveList.count;
  pc98::headless::PushText("NEW");
  Press({kReturn, kSpace});
  CreateArchiveFromMarked();
}

struct Safety : ::testing::Test {
  void SetUp() override { SKIP_WITHOUT_SHARED("corpus/large"); }
};

TEST_F(Safety, KilledAtAnyMomentEveryArchiveIsOldOrComplete) {
  Place place;
  place.CopyCorpus("canterbury");
  const fs::path archive = place.root / "files/OUT/ARC.LZH";
  const fs::path copy = place.root / "files/OUT/NEW.LZH";
  // The archive before: the canterbury set. Then the large set joins it.
  ASSERT_EQ(Finish(StartRun(place, PackEverything)), 0);
  place.CopyCorpus("large");

  struct Command {
    const char* what;
    Body body;
    fs::path result;
  };
  const Command commands[] = {{"pack", PackEverything, archive},
                              {"delete", DeleteHalf, archive},
                              {"copy", CopyEverything, copy}};
  for (const Command& command : commands) {
    SCOPED_TRACE(command.what);
    // A whole run first: what complete means, and how long it takes.
    fs::copy_file(place.root / "files/OUT/ARC.LZH", place.root / "before",
                  fs::copy_options::overwrite_existing);
    const std::string before = Bytes(command.result);
    Clock::time_point start = Clock::now();
    ASSERT_EQ(Finish(StartRun(place, command.body)), 0);
    auto whole = Clock::now() - start;
    const std::string complete = Bytes(command.result);
    ASSERT_NE(complete, before);
    for (int trial = 0; trial < 12; ++trial) {
      fs::copy_file(place.root / "before", archive,
                    fs::copy_options::overwrite_existing);
      fs::remove(copy);
      pid_t run = StartRun(place, command.body);
      std::this_thread::sleep_for(whole * trial / 10);
      kill(-run, SIGKILL);
      Finish(run);
      std::string left = Bytes(command.result);
      EXPECT_TRUE(left == before || left == complete)
          << "trial " << trial << ": " << left.size() << " bytes";
      if (command.result == archive) {
        EXPECT_EQ(Bytes(copy), "");
      }
    }
    // The next command starts from this one's result.
    fs::copy_file(place.root / "before", archive,
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(Finish(StartRun(place, command.body)), 0);
  }
}

// What a run found, as its exit status: 0 when all was as it should be.
constexpr int kLost = 5, kNotReported = 6, kLeftBehind = 7;

bool ScreenSays(const char* utf8) {
  std::string text = sjis::ToUtf8(pc98::headless::ConsoleText());
  for (int row = 0; row < 25; ++row) text += pc98::RowText(row);
  return text.find(utf8) != std::string::npos;
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Safety, AFullDiskLosesNothingAndSaysSo) {
  Place place;
  place.CopyCorpus("canterbury");
  ASSERT_EQ(Finish(StartRun(place, PackEverything)), 0);
  const fs::path out = place.root / "files/OUT";
  fs::rename(out / "ARC.LZH", place.root / "files/ARC.LZH");
  const std::string old_archive = Bytes(place.root / "files/ARC.LZH");
  place.CopyCorpus("large");
  const std::string output = (place.root / "output").string();
  // OUT (a small disk of its own in each run) holds the old archive and
  // less room than the new one needs.
  const size_t disk = old_archive.size() + 512 * 1024;
  auto run = [&](const Body& body) {
    int status = Finish(StartRun(place, body, output, disk));
    if (status == 77) return -1;
    return status;
  };

  // Packing into an archive on the full disk: LHA leaves the old one and
  // says so; no temporary file stays.
  int packed = run([&] {
    fs::copy_file(place.root / "files/ARC.LZH", out / "ARC.LZH");
    PackEverything();
    if (Bytes(out / "ARC.LZH") != old_archive) _exit(kLost);
    if (Entries(out) != std::vector<std::string>{"ARC.LZH"}) _exit(kLeftBehind);
  });
  if (packed == -1) GTEST_SKIP() << "no private mount namespace for a small disk";
  EXPECT_EQ(packed, 0);
  EXPECT_NE(Bytes(output).find("disk full"), std::string::npos) << Bytes(output);

  // The work directory on the full disk: no response file, message 4, and
  // LHA is not run.
  EXPECT_EQ(run([&] {
              fs::copy_file(place.root / "files/ARC.LZH", out / "FILL");
              std::ofstream(out / "FILL2", std::ios::binary)
                  << std::string(disk, 'f');  // as much as still goes in
              SetWorkDir("T:\\FILES\\OUT");
              ListFolder("T:\\FILES\\*.*");
              InvertAllMarks();
              Press({Letter('A')});
              try {
                PackMarkedFiles();  // waits at the pop-up after the message
              } catch (const pc98::headless::ScriptExhausted&) {
              }
              if (!ScreenSays("作業ﾌｧｲﾙが作成できないの(;_;)")) _exit(kNotReported);
              if (fs::exists(out / "ARC.LZH")) _exit(kLost);
            }),
            0);

  // Unpacking onto it: what was written is whole or not there at all.
  EXPECT_EQ(run([&] {
              ListFolder("T:\\FILES\\ARC.LZH");
              Press({Letter('T'), kReturn, kDown, kReturn, kSpace});
              UnpackArchives(false);
              // Some went in before the disk was full.
              if (Entries(out).empty()) _exit(kNotReported);
              for (const std::string& name : Entries(out))
                if (Bytes(out / name) != Bytes(place.root / "files" / name))
                  _exit(kLost);
            }),
            0);
  EXPECT_NE(Bytes(output), "");  // LHA's own report

  // A new archive of members onto it: the failure on the screen, no file.
  EXPECT_EQ(run([&] {
              dos::ChangeDirectory("T:\\FILES");
              std::strcpy(CurrentPath, "T:\\FILES\\ARC.LZH");
              DirPartLength = 9;
              std::strcpy(CursorName, "ARC.LZH");
              if (ReadArchive() != 0) _exit(4);
              ArchiveList.shown = ArchiveList.count;
              for (uint32_t i = 0; i < ArchiveList.count; ++i)
                ArchiveList[i].flags |= kMemberMarked;
              MarkedCount = ArchiveList.count;
              // Much more than the disk holds: the archive twice over.
              fs::copy_file(place.root / "files/ARC.LZH", out / "FILL");
              pc98::headless::PushText("OUT\\NEW");
              Press({kReturn, kSpace});
              CreateArchiveFromMarked();
              if (!ScreenSays("新書庫 生成に失敗しました｡")) _exit(kNotReported);
              if (Entries(out) != std::vector<std::string>{"FILL"})
                _exit(kLeftBehind);
            }),
            0);
}

}  // namespace
}  // namespace zav
