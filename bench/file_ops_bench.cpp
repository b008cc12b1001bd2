// What the directory browser's copy and delete cost, against cp and rm of
// the same files in the same run.
//
//   file_ops_bench [--runs N] [--zav PATH] [--big MB] [--small N]
//                  [--delete N]
//
// Three sets, each made under $TMPDIR or /tmp (on the file system the
// figures are for) and timed N runs (default 5, medians printed), in turns:
//   - N small files (default 1,000, 1 to 8 KiB) copied;
//   - one big file of MB megabytes (default 1,024) copied;
//   - N empty files (default 10,000) deleted.
// zav is the real program under a pseudo terminal of 80x25 in the set's
// folder (drive E:) with an empty HOME (drive C:): HOME/CLR marks every
// file, C copies into C:\ (the drive chosen, then the tree's root) or D
// deletes after the two questions; the time runs from the key that starts
// the work to the any-key pop-up that ends it. The peers: cp -p (the copy
// keeps the files' times, as zav's does) and rm -f, the file names given on
// their command lines. The copies are emptied between runs and the deleted
// files made again, outside the times.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

using bench::Clock;
using bench::Fail;
using bench::Since;
namespace fs = std::filesystem;

constexpr const char* kHome = "\x1b[H";  // HOME/CLR

void WriteFile(const std::string& path, size_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Fail(path.c_str());
  std::string chunk(1 << 20, 'z');
  for (size_t i = 0; i < chunk.size(); i += 97) chunk[i] = static_cast<char>(i);
  while (size > 0) {
    size_t part = size < chunk.size() ? size : chunk.size();
    if (write(fd, chunk.data(), part) != static_cast<ssize_t>(part))
      Fail(path.c_str());
    size -= part;
  }
  close(fd);
}

std::vector<std::string> MakeFiles(const std::string& folder, int count,
                                   bool sized) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%07d.DAT", i);
    names.push_back(folder + "/" + name);
    WriteFile(names.back(), sized ? 1024 + (i * 7919) % 7168 : 0);
  }
  return names;
}

void Empty(const std::string& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    fs::remove_all(entry.path());
}

void Expect(bench::PtyZav& program, const char* text) {
  if (!program.WaitFor(text)) {
    std::fprintf(stderr, "zav did not show %s\n", text);
    std::exit(1);
  }
}

// zav in `folder` with every file marked; `start` types the command up to
// its last key, `last` is that key, and the time runs from it to the
// any-key pop-up.
double TimeZav(const std::string& zav, const std::string& folder,
               const std::string& home, void (*start)(bench::PtyZav&),
               const char* last) {
  bench::PtyZav program(zav, folder, home, {});
  Expect(program, "L:装置");
  program.Type(kHome);
  Expect(program, "ﾏｰｸ");
  start(program);
  Clock::time_point begin = Clock::now();
  program.Type(last);
  Expect(program, "好きなキーを押してネ");
  return Since(begin);
}

// C; in the drive selector C (which moves the highlight: keys typed before
// it is drawn again would be dropped, so the selector is given time) and
// RETURN; the last key is RETURN on the tree's root.
void StartCopy(bench::PtyZav& program) {
  program.Type("c");
  Expect(program, "ドライブ");
  program.Type("c");
  usleep(300 * 1000);
  program.Type("\r");
  Expect(program, "Tree=");
}

// D and the first answer; the second is the last key.
void StartDelete(bench::PtyZav& program) {
  program.Type("d");
  Expect(program, "削 除 ＯＫ");
  program.Type("y");
  Expect(program, "本当にいいの");
}

void Report(const char* what, const std::vector<double>& zav, const char* peer,
            const std::vector<double>& other) {
  double mine = bench::Median(zav), theirs = bench::Median(other);
  std::printf("  %-28s zav %9.1f ms   %-6s %9.1f ms   ratio %.2f\n", what,
              1e3 * mine, peer, 1e3 * theirs, mine / theirs);
}

void CopySet(const std::string& root, const std::string& zav, int runs,
             const char* what, int count, size_t big) {
  std::string folder = root + "/copy-from", home = root + "/copy-to";
  fs::create_directories(folder);
  fs::create_directories(home);
  std::vector<std::string> names;
  if (big > 0) {
    names.push_back(folder + "/BIG.DAT");
    WriteFile(names.back(), big);
  } else {
    names = MakeFiles(folder, count, true);
  }
  std::vector<std::string> cp = {"cp", "-p"};
  cp.insert(cp.end(), names.begin(), names.end());
  cp.push_back(home);
  std::vector<double> mine, theirs;
  bench::TimeQuietly(cp);  // into the kernel's caches
  for (int run = 0; run < runs; ++run) {
    Empty(home);
    theirs.push_back(bench::TimeQuietly(cp));
    Empty(home);
    mine.push_back(TimeZav(zav, folder, home, StartCopy, "\r"));
  }
  Report(what, mine, "cp -p", theirs);
  fs::remove_all(folder);
  fs::remove_all(home);
}

void DeleteSet(const std::string& root, const std::string& zav, int runs,
               int count) {
  std::string folder = root + "/delete", home = root + "/delete-home";
  fs::create_directories(folder);
  fs::create_directories(home);
  std::vector<double> mine, theirs;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> rm = {"rm", "-f"};
    std::vector<std::string> names = MakeFiles(folder, count, false);
    rm.insert(rm.end(), names.begin(), names.end());
    theirs.push_back(bench::TimeQuietly(rm));
    MakeFiles(folder, count, false);
    mine.push_back(TimeZav(zav, folder, home, StartDelete, "y"));
    if (!fs::is_empty(folder)) {
      std::fprintf(stderr, "zav left files behind\n");
      std::exit(1);
    }
  }
  char what[64];
  std::snprintf(what, sizeof what, "deleting %d files", count);
  Report(what, mine, "rm -f", theirs);
  fs::remove_all(folder);
  fs::remove_all(home);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5, small = 1000, deleted = 10000;
  long big_mb = 1024;
  std::string zav = bench::BesideThis("zav");
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) {
      runs = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--zav") == 0) {
      zav = argv[i + 1];
    } else if (std::strcmp(argv[i], "--big") == 0) {
      big_mb = std::atol(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--small") == 0) {
      small = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--delete") == 0) {
      deleted = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr,
                   "usage: file_ops_bench [--runs N] [--zav PATH] [--big MB]"
                   " [--small N] [--delete N]\n");
      return 2;
    }
  }
  std::string root = bench::MakeRoot("file-ops-bench-");
  std::printf("file operations in %s, %d runs each, medians\n", root.c_str(),
              runs);
  char what[64];
  std::snprintf(what, sizeof what, "copying %d small files", small);
  CopySet(root, zav, runs, what, small, 0);
  std::snprintf(what, sizeof what, "copying one file of %ld MB", big_mb);
  CopySet(root, zav, runs, what, 0, static_cast<size_t>(big_mb) << 20);
  DeleteSet(root, zav, runs, deleted);
  fs::remove_all(root);
  return 0;
}
