// How fast zav opens a big archive, against bsdtar -tf and lhasa l of the
// same archive in the same run, how fast it sorts it, and what the list
// holds in memory.
//
//   archive_bench [--runs N] [--zav PATH] [COUNT]
//
// An archive of COUNT members (default 100,000; lha_make_archive writes it
// as lha does: level-2 headers, paths DNNN/FILENNNNN.TXT in a hundred
// directories) is made in a folder of its own under $TMPDIR or /tmp and
// timed, N runs each (default 5, medians printed), in turns:
//   - zav under a pseudo terminal of 80x25, started in the folder: from the
//     RETURN on ARC.LZH in the listing to the arrival of the last line of
//     the archive's first page;
//   - in process: a fresh process (forked before anything was read) runs
//     the reader and the archive browser's start on the headless screen
//     (reading, the sort by LZH_SORT, header and first page drawn) until it
//     waits for the first key; then the list as read sorted by name and by
//     date;
//   - bsdtar -tf and lhasa l of the archive, output to /dev/null.
// Memory, from the in-process run: the heap held with the page shown,
// beyond what it held before, per member.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/sort_archive_list.h"
#include "bench/bench_support.h"
#include "console/screen_test_support.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/headless.h"

namespace {

using namespace bench;

struct InProcess {
  double seconds;  // to the first page
  uint32_t listed;
  long held;                 // heap bytes beyond those before the read
  double sort_seconds[2];    // by name, by date, from the order as read
};

void TimeSorts(InProcess* result) {
  const uint32_t count = zav::ArchiveList.count;
  std::vector<zav::ArchiveEntry> read(zav::ArchiveList.entries,
                                      zav::ArchiveList.entries + count + 1);
  std::sort(read.begin(), read.begin() + count, [](const auto& a, const auto& b) {
    return a.headerOffset < b.headerOffset;
  });
  const int keys[] = {zav::kSortMembersByName, zav::kSortMembersByDate};
  for (int k = 0; k < 2; ++k) {
    std::copy(read.begin(), read.end(), zav::ArchiveList.entries);
    Clock::time_point start = Clock::now();
    zav::SortArchiveList(keys[k], count);
    result->sort_seconds[k] = Since(start);
  }
}

InProcess RunInProcess(const std::string& folder) {
  return InFreshProcess<InProcess>(folder, "the in-process read", [] {
    std::strcpy(zav::CursorName, "ARC.LZH");
    std::strcpy(zav::CurrentPath, "T:\\ARC.LZH");
    zav::DirPartLength = 3;
    InProcess result{};
    long heap_before = HeapInUse();
    Clock::time_point start = Clock::now();
    if (zav::ReadArchive() != 0) _exit(1);
    try {
      zav::RunArchiveBrowser();
    } catch (const pc98::headless::ScriptExhausted&) {
      // The browser waits for its first key: the page is shown.
    }
    result.seconds = Since(start);
    result.listed = zav::ArchiveList.count;
    result.held = HeapInUse() - heap_before;
    TimeSorts(&result);
    return result;
  });
}

// From RETURN on ARC.LZH, the only file of the folder, to the first page.
double RunZav(const std::string& zav, const std::string& folder,
              const std::string& home) {
  PtyZav program(zav, folder, home, {});
  if (!program.WaitFor("L:装置")) Fail("zav showed no listing");
  Clock::time_point start = Clock::now();
  program.Type("\r");
  // The page's last line (its 15th member after the line of D000), which
  // the terminal receives after the rows above it.
  if (!program.WaitFor("FILE01400.TXT")) Fail("zav showed no archive page");
  return Since(start);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  long count = 100000;
  std::string zav = BesideThis("zav");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--zav") == 0 && i + 1 < argc) {
      zav = argv[++i];
    } else if (std::atol(argv[i]) > 0) {
      count = std::atol(argv[i]);
    } else {
      std::fprintf(stderr,
                   "usage: archive_bench [--runs N] [--zav PATH] [COUNT]\n");
      return 2;
    }
  }
  if (access(zav.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "no zav program at %s (--zav PATH)\n", zav.c_str());
    return 2;
  }
  std::string root = MakeRoot("za");
  std::string folder = root + "/archive", home = root + "/home";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(home);
  std::string archive = folder + "/ARC.LZH";
  TimeQuietly({BesideThis("lha_make_archive"), archive, std::to_string(count)});
  std::printf("zav: %s; %ld members, %ju bytes; medians of %d runs\n",
              zav.c_str(), count,
              static_cast<uintmax_t>(std::filesystem::file_size(archive)),
              runs);
  TimeQuietly({"bsdtar", "-tf", archive});  // the archive into the caches
  std::vector<double> bsdtar, lhasa, program, inside;
  InProcess memory{};
  for (int run = 0; run < runs; ++run) {
    bsdtar.push_back(TimeQuietly({"bsdtar", "-tf", archive}));
    lhasa.push_back(TimeQuietly({"lhasa", "l", archive}));
    program.push_back(RunZav(zav, folder, home));
    memory = RunInProcess(folder);
    inside.push_back(memory.seconds);
  }
  double peer = Median(bsdtar);
  std::printf("  bsdtar -tf                     %8.1f ms\n", 1e3 * peer);
  std::printf("  lhasa l                        %8.1f ms  ratio %.2f\n",
              1e3 * Median(lhasa), Median(lhasa) / peer);
  std::printf("  zav, RETURN to first page      %8.1f ms  ratio %.2f\n",
              1e3 * Median(program), Median(program) / peer);
  std::printf("  in process, read to first page %8.1f ms  ratio %.2f"
              "  (%u listed)\n",
              1e3 * Median(inside), Median(inside) / peer, memory.listed);
  std::printf("  sorting the list as read by name, by date: %.1f, %.1f ms\n",
              1e3 * memory.sort_seconds[0], 1e3 * memory.sort_seconds[1]);
  std::printf("  memory held with the page shown: %.1f B a member (a record"
              " is %zu B)\n",
              static_cast<double>(memory.held) / std::max(memory.listed, 1u),
              sizeof(zav::ArchiveEntry));
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
