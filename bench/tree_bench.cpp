// How fast zav walks a drive's directories, against `find DIR -xdev -type d`
// over the same folders in the same run, how fast the tree screen shows a
// tree read from its tree file, and what a tree holds in memory.
//
//   tree_bench [--runs N] [--folders COUNT] [FOLDER...]
//
// A tree of COUNT folders (default 10,000: 20 first-level folders of 20
// folders of ~24 folders each, three small files in every folder) is made
// under $TMPDIR or /tmp; each FOLDER given is measured as well (the
// project's own checkout, say). For each, N runs (default 5, medians
// printed), in turns:
//   - walk: a fresh process (forked before anything was read) maps the
//     folder as a drive and loads its tree with a rescan requested, on the
//     headless screen;
//   - find: `find FOLDER -xdev -type d`, its output to /dev/null;
//   - first tree (the made tree only): a fresh process with the tree file
//     written opens the tree screen on the headless screen, from the call
//     until it waits for its first key (table, tree file, display lines,
//     box and rows drawn).
// The walk finds no hidden folders (names beginning with "."), which find
// counts; both counts are printed. Memory, from the walk's process: heap
// bytes held after the load per directory, split into the table (16 bytes
// an entry) and the rest, and the display lines (144 bytes an entry).
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/headless.h"
#include "tree/tree_file.h"
#include "tree/tree_lines.h"
#include "tree/tree_scan.h"
#include "tree/tree_screen.h"
#include "tree/tree_table.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::Fail;
using bench::Since;

// --- The folders ----------------------------------------------------------

void MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0) Fail(path.c_str());
  for (const char* name : {"README.TXT", "Makefile", "main.c"}) {
    int fd = open((path + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) Fail(name);
    close(fd);
  }
}

// 20 x 20 first- and second-level folders, the rest spread below them.
void MakeTree(const std::string& root, int count) {
  MakeFolder(root);
  int leaves = (count - 420) / 400;
  int made = 0;
  for (int a = 0; a < 20; ++a) {
    std::string first = root + "/dir" + std::to_string(a);
    MakeFolder(first);
    for (int b = 0; b < 20; ++b) {
      std::string second = first + "/Sub folder " + std::to_string(b);
      MakeFolder(second);
      for (int c = 0; c < leaves; ++c)
        MakeFolder(second + "/F" + std::to_string(c));
      made += 1 + leaves;
    }
    ++made;
  }
}

// --- zav in process -------------------------------------------------------

struct InProcess {
  double seconds;
  int entries;
  long held;   // heap bytes held afterwards
  long table;  // of them, the tree table
};

// Runs `measure` in a fresh process, with the listed directory the root.
template <typename Measure>
InProcess InChild(const std::string& folder, Measure measure) {
  return bench::InFreshProcess<InProcess>(folder, "the in-process run", [&] {
    std::strcpy(zav::CurrentPath, "T:\\*.*");
    zav::DirPartLength = 3;
    return measure();
  });
}

InProcess Walk(const std::string& folder) {
  return InChild(folder, [] {
    long heap_before = bench::HeapInUse();
    InProcess result{};
    Clock::time_point start = Clock::now();
    zav::TreeRescanRequested = 1;
    zav::AllocateTreeTable();
    zav::TreeTable.last =
        zav::LoadTree('T', zav::TreeTable.entries, zav::TreeTable.capacity);
    zav::ShrinkTreeTable();
    result.seconds = Since(start);
    result.entries = zav::TreeTable.last + 1;
    result.held = bench::HeapInUse() - heap_before;
    result.table = static_cast<long>(sizeof(zav::TreeEntry)) * result.entries;
    return result;
  });
}

InProcess FirstTree(const std::string& folder) {
  return InChild(folder, [] {
    InProcess result{};
    Clock::time_point start = Clock::now();
    try {
      zav::TreeScreen(zav::Browse, 'T', 0x81);
    } catch (const pc98::headless::ScriptExhausted&) {
      // The screen waits for its first key: the tree is shown.
    }
    result.seconds = Since(start);
    return result;
  });
}

void WriteTreeFileOf(const std::string& folder) {
  InChild(folder, [] {
    zav::TreeRescanRequested = 1;
    zav::AllocateTreeTable();
    zav::TreeTable.last =
        zav::LoadTree('T', zav::TreeTable.entries, zav::TreeTable.capacity);
    zav::WriteTreeFile(zav::Always);
    return InProcess{};
  });
}

// --- find -----------------------------------------------------------------

// Seconds, and the folders it printed.
double RunFind(const std::string& folder, long* printed) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) Fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  const char* argv[] = {"find", folder.c_str(), "-xdev", "-type", "d", nullptr};
  Clock::time_point start = Clock::now();
  pid_t child;
  if (posix_spawnp(&child, "find", &actions, nullptr,
                   const_cast<char* const*>(argv), environ) != 0)
    Fail("find");
  close(pipe_fds[1]);
  *printed = 0;
  char buffer[65536];
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    *printed += std::count(buffer, buffer + got, '\n');
  close(pipe_fds[0]);
  int status;
  waitpid(child, &status, 0);
  double seconds = Since(start);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status)) Fail("find");
  return seconds;
}

// --- The report -----------------------------------------------------------

void Measure(const std::string& folder, int runs, bool first_tree) {
  long printed = 0;
  RunFind(folder, &printed);  // the folders into the kernel's caches
  std::vector<double> find, walk, shown;
  InProcess walked{};
  for (int run = 0; run < runs; ++run) {
    find.push_back(RunFind(folder, &printed));
    walked = Walk(folder);
    walk.push_back(walked.seconds);
  }
  if (first_tree) {
    WriteTreeFileOf(folder);
    for (int run = 0; run < runs; ++run)
      shown.push_back(FirstTree(folder).seconds);
  }
  double find_median = bench::Median(find);
  std::printf("%s\n", folder.c_str());
  std::printf(
      "  find -xdev -type d       %8.1f ms  (%ld folders, the top"
      " included)\n",
      1e3 * find_median, printed);
  std::printf(
      "  walk, in process         %8.1f ms  ratio %.2f  (%d entries,"
      " the root included)\n",
      1e3 * bench::Median(walk), bench::Median(walk) / find_median,
      walked.entries);
  if (first_tree)
    std::printf("  first tree from the file %8.1f ms\n",
                1e3 * bench::Median(shown));
  double entries = walked.entries > 0 ? walked.entries : 1;
  std::printf(
      "  memory after the walk: %.0f B an entry held (table %.0f B,"
      " the rest %.0f B); display lines %zu B an entry\n",
      walked.held / entries, walked.table / entries,
      (walked.held - walked.table) / entries, sizeof(zav::TreeLine));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  int folders = 10000;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (arg == "--folders" && i + 1 < argc) {
      folders = std::atoi(argv[++i]);
    } else {
      extra.push_back(arg);
    }
  }
  std::string root = bench::MakeRoot("zt");
  std::string tree = root + "/tree";
  Clock::time_point made = Clock::now();
  MakeTree(tree, folders);
  std::printf("made %s in %.1f s\n", tree.c_str(), Since(made));
  Measure(tree, runs, true);
  for (const std::string& folder : extra) Measure(folder, runs, false);
  std::string remove = "rm -rf '" + root + "'";
  return std::system(remove.c_str()) == 0 ? 0 : 1;
}
