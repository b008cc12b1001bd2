// How fast zav shows a big folder, against `ls -l` of the same folder in the
// same run, and what the listing holds in memory.
//
//   dirbrowser_bench [--runs N] [--zav PATH] [COUNT...]
//   dirbrowser_bench --in-process FOLDER   (one in-process run on a folder
//                                           of one's own, for profilers)
//
// For each COUNT (default 10,000 and 100,000) a folder of that many empty
// files is made under $TMPDIR or /tmp (a third 8.3 names, a third long
// names, a third Japanese names: two of three get an alias) and timed, N
// runs each (default 5, medians printed), in turns:
//   - in process: a fresh process (forked before anything was listed) maps
//     the folder as a drive and runs the directory browser's start on the
//     headless screen (path specification, list block, reading, sorting,
//     header and first page drawn) until it waits for the first key;
//   - zav: the real program under a pseudo terminal of 80x25, from fork
//     until the function-key row, drawn after the page in the same flush,
//     has arrived;
//   - ls -l of the folder, its output to /dev/null.
// Memory, from the in-process run: peak resident growth over the run (also
// beyond what the same run takes for a folder of 10 files), and the heap
// bytes held when the page is shown, split into the list block (64 bytes a
// record) and what the MS-DOS services keep (the names and aliases of the
// folder, the search). Then the listed entries sorted by each key.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "console/screen_test_support.h"
#include "dirbrowser/directory_browser.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/sort_file_list.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/headless.h"

namespace {

using bench::Clock;
using bench::Fail;
using bench::Since;

// --- The folders ----------------------------------------------------------

void MakeFiles(const std::string& folder, int count) {
  if (mkdir(folder.c_str(), 0755) != 0) Fail(folder.c_str());
  for (int i = 0; i < count; ++i) {
    char name[64];
    switch (i % 3) {
      case 0:
        std::snprintf(name, sizeof name, "F%07d.TXT", i);
        break;
      case 1:
        std::snprintf(name, sizeof name, "Long file name %d.text", i);
        break;
      default:
        std::snprintf(name, sizeof name, "日本語%d.txt", i);
    }
    int fd = open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) Fail(name);
    close(fd);
  }
}

// --- zav in process -------------------------------------------------------

struct InProcess {
  double seconds;
  int listed;
  long peak_growth;        // bytes of resident memory
  long held;               // heap bytes held with the page shown
  long list;               // of them, the list block
  double sort_seconds[5];  // SortFileList by each key, afterwards
};

// The list as read, sorted again by each key (from the same order each
// time).
void TimeSorts(InProcess* result) {
  const int count = zav::FileList.count;
  std::vector<zav::FileEntry> read(zav::FileList.entries,
                                   zav::FileList.entries + count);
  std::sort(read.begin(), read.end(),
            [](const auto& a, const auto& b) { return a.ordinal < b.ordinal; });
  for (int key = 0; key < 5; ++key) {
    std::copy(read.begin(), read.end(), zav::FileList.entries);
    Clock::time_point start = Clock::now();
    zav::SortFileList(key);
    result->sort_seconds[key] = Since(start);
  }
}

InProcess RunInProcess(const std::string& folder) {
  return bench::InFreshProcess<InProcess>(folder, "the in-process listing", [] {
    long heap_before = bench::HeapInUse();
    long rss_before = bench::StatusField("VmRSS:");
    InProcess result{};
    Clock::time_point start = Clock::now();
    try {
      zav::RunDirectoryBrowser("*.*", 0);
    } catch (const pc98::headless::ScriptExhausted&) {
      // The browser waits for its first key: the page is shown.
    }
    result.seconds = Since(start);
    result.listed = zav::FileList.count;
    result.peak_growth = bench::StatusField("VmHWM:") - rss_before;
    result.held = bench::HeapInUse() - heap_before;
    result.list = static_cast<long>(sizeof(zav::FileEntry)) * result.listed;
    TimeSorts(&result);
    return result;
  });
}

// --- zav under a pseudo terminal ------------------------------------------

// From fork to the arrival of the function-key row ("L:装置"), which the
// first flush writes below the page.
double RunZav(const std::string& zav, const std::string& folder,
              const std::string& home) {
  Clock::time_point start = Clock::now();
  bench::PtyZav program(zav, folder, home, {});
  if (!program.WaitFor("L:装置")) {
    std::fprintf(stderr, "zav showed no page\n");
    std::exit(1);
  }
  return Since(start);
}

// --- The report -----------------------------------------------------------

void Measure(const std::string& root, int count, int runs,
             const std::string& zav, long base_growth) {
  std::string folder = root + "/n" + std::to_string(count);
  std::string home = root + "/home";
  Clock::time_point made = Clock::now();
  MakeFiles(folder, count);
  std::printf("%d files (%s, made in %.1f s)\n", count, folder.c_str(),
              Since(made));
  bench::TimeQuietly({"ls", "-l", folder});  // into the kernel's caches
  std::vector<double> ls, inside, program;
  InProcess memory{};
  for (int run = 0; run < runs; ++run) {
    ls.push_back(bench::TimeQuietly({"ls", "-l", folder}));
    memory = RunInProcess(folder);
    inside.push_back(memory.seconds);
    program.push_back(RunZav(zav, folder, home));
  }
  double ls_median = bench::Median(ls);
  std::printf("  ls -l                      %8.1f ms\n", 1e3 * ls_median);
  std::printf(
      "  in process, to first page  %8.1f ms  ratio %.2f  (%d listed)\n",
      1e3 * bench::Median(inside), bench::Median(inside) / ls_median,
      memory.listed);
  std::printf("  zav under a pty, to page   %8.1f ms  ratio %.2f\n",
              1e3 * bench::Median(program), bench::Median(program) / ls_median);
  std::printf(
      "  sorting the %d listed entries by name, extension, size,"
      " date, none: %.1f, %.1f, %.1f, %.1f, %.1f ms\n",
      memory.listed, 1e3 * memory.sort_seconds[0], 1e3 * memory.sort_seconds[1],
      1e3 * memory.sort_seconds[2], 1e3 * memory.sort_seconds[3],
      1e3 * memory.sort_seconds[4]);
  double listed = memory.listed > 0 ? memory.listed : 1;
  std::printf(
      "  memory: peak resident growth %.0f B a listed entry (%.0f B beyond"
      " the %ld kB a listing of 10 files takes); held with the page shown:"
      " list %.0f B a listed entry, MS-DOS services %.0f B an entry of the"
      " folder\n",
      memory.peak_growth / listed, (memory.peak_growth - base_growth) / listed,
      base_growth / 1024, memory.list / listed,
      static_cast<double>(memory.held - memory.list) / count);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::string zav = bench::BesideThis("zav");
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--in-process") == 0 && i + 1 < argc) {
      InProcess memory = RunInProcess(argv[i + 1]);
      std::printf(
          "%d listed in %.1f ms; per entry: peak resident growth "
          "%ld B, held %ld B; sorts %.1f %.1f %.1f %.1f %.1f ms\n",
          memory.listed, 1e3 * memory.seconds,
          memory.peak_growth / std::max(memory.listed, 1),
          memory.held / std::max(memory.listed, 1),
          1e3 * memory.sort_seconds[0], 1e3 * memory.sort_seconds[1],
          1e3 * memory.sort_seconds[2], 1e3 * memory.sort_seconds[3],
          1e3 * memory.sort_seconds[4]);
      return 0;
    }
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--zav") == 0 && i + 1 < argc) {
      zav = argv[++i];
    } else if (std::atoi(argv[i]) > 0) {
      counts.push_back(std::atoi(argv[i]));
    } else {
      std::fprintf(stderr,
                   "usage: dirbrowser_bench [--runs N] [--zav PATH] "
                   "[COUNT...]\n");
      return 2;
    }
  }
  if (counts.empty()) counts = {10000, 100000};
  if (access(zav.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "no zav program at %s (--zav PATH)\n", zav.c_str());
    return 2;
  }
  std::string root = bench::MakeRoot("zb");
  std::filesystem::create_directories(root + "/home");
  std::printf("zav: %s; LANG=%s LC_ALL=%s; medians of %d runs\n", zav.c_str(),
              std::getenv("LANG") ? std::getenv("LANG") : "",
              std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "", runs);
  // What any listing takes (the converters' tables, the screen) whatever
  // the folder holds.
  MakeFiles(root + "/n10", 10);
  long base_growth = RunInProcess(root + "/n10").peak_growth;
  for (int count : counts) Measure(root, count, runs, zav, base_growth);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
