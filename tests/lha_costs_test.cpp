// What lha's work costs the host, counted in system calls while it runs (a
// count is the same on every run, a time is not): a few calls for each
// directory of a member's path and for each member, however deep the
// paths and however many the members. bench/lha_bench.sh shows the times.
#include <gtest/gtest.h>

#include <functional>

#include "platform/msdos/system.h"
#include "tests/lha_archive.h"
#include "tests/lha_run.h"

namespace lha_test {
namespace {

std::string Deep(int depth) {
  std::string path;
  for (int i = 0; i < depth; ++i) path += "d/";
  return path;
}

// The calls of a command that succeeds, in a fresh workspace holding
// `archive` as A.LZH.
long CallsOf(const std::string& archive, const std::vector<std::string>& words,
             const std::function<void(const Workspace&)>& check) {
  Workspace w;
  w.Write("A.LZH", archive);
  RunOptions counted;
  counted.count_system_calls = true;
  Outcome run = w.Lha(words, counted);
  EXPECT_EQ(run.status, 0) << run.output;
  check(w);
  return run.system_calls;
}

TEST(Costs, ExtractingAPathTakesAFewCallsPerDirectory) {
  auto extract = [](int depth) {
    std::string path = Deep(depth) + "f.txt";
    return CallsOf(StoredMember(path, "deep\n") + '\0',
                   {"x", "-n2", "A.LZH", "OUT/"}, [&](const Workspace& w) {
                     EXPECT_EQ(w.Read("OUT/" + path), "deep\n") << depth;
                   });
  };
  long shallow = extract(10);
  long deep = extract(1000);
  // Each directory is made and entered from the one above it: seven
  // calls. Walking the path from the target for every directory cost
  // thousands per directory at this depth.
  EXPECT_LE(deep - shallow, 990 * 8) << shallow << " then " << deep;
}

// A chain of directory members, each level a member of its own with its
// time: each is made on the way down and given its time on the way back
// up, once everything inside it is written.
TEST(Costs, DirectoryMembersOfAPathTakeAFewCallsEach) {
  auto extract = [](int depth) {
    std::string archive;
    for (int i = 1; i <= depth; ++i) {
      lzh::MemberHeader header;
      header.path = Deep(i);
      header.path.pop_back();
      header.unix_time = 1000000000 + i;
      std::copy_n("-lhd-", 6, header.method_id);
      header.attribute = 0x10;
      archive += StoredMember(header, "");
    }
    archive += StoredMember(Deep(depth) + "f.txt", "deep\n");
    return CallsOf(archive + '\0', {"x", "-n2", "A.LZH", "OUT/"},
                   [&](const Workspace& w) {
                     EXPECT_EQ(w.Read("OUT/" + Deep(depth) + "f.txt"),
                               "deep\n");
                     EXPECT_EQ(ModifiedTime(w / ("OUT/" + Deep(depth))),
                               1000000000 + depth);
                     EXPECT_EQ(ModifiedTime(w / "OUT/d"), 1000000001);
                   });
  };
  long shallow = extract(10);
  long deep = extract(1000);
  // Made and entered on the way down (seven calls); on the way back up,
  // entered again a stretch at a time, looked up in its folder (whose
  // names are read again once more folders were seen than are kept) and
  // given its time: about 27 calls a level in all.
  EXPECT_LE(deep - shallow, 990 * 30) << shallow << " then " << deep;
}

// Members take turns in ten directories, as in an archive of a tree whose
// files were added by name; each costs the calls of its own file.
TEST(Costs, ExtractingTakesAFewCallsPerMember) {
  auto extract = [](int count) {
    std::string archive;
    for (int i = 0; i < count; ++i) {
      archive += StoredMember("d" + std::to_string(i % 10) + "/f" +
                                  std::to_string(i) + ".txt",
                              "member " + std::to_string(i) + "\n");
    }
    return CallsOf(archive + '\0', {"x", "-n2", "A.LZH", "OUT/"},
                   [&](const Workspace& w) {
                     EXPECT_EQ(w.Tree("OUT").size(), count + 10u);
                     EXPECT_EQ(w.Read("OUT/d9/f99.txt"), "member 99\n");
                   });
  };
  long few = extract(100);
  long many = extract(1000);
  // Looking the name up, making the file (of no name), writing it, giving
  // it its time, naming it once it is whole, closing it, noting it in its
  // directory: nine calls; it was more than thirty.
  EXPECT_LE(many - few, 900 * 9) << few << " then " << many;
}

// Packing a tree walks it folder by folder and opens each file: a few
// calls for each level however deep the tree (each of them still names
// its path, which the host walks).
TEST(Costs, PackingADeepTreeTakesAFewCallsPerLevel) {
  auto pack = [](int depth) {
    Workspace w;
    std::string path = "IN";
    for (int i = 0; i < depth; ++i) {
      path += "/d";
      w.Write(path + "/f.txt", "level " + std::to_string(i) + "\n");
    }
    RunOptions counted;
    counted.cwd = "IN";
    counted.count_system_calls = true;
    counted.processors = 1;  // the calls of one thread
    Outcome run = w.Lha({"a", "-xr2n2", "../A.LZH", "d"}, counted);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MemberPaths(w / "A.LZH").size(), static_cast<size_t>(depth));
    return run.system_calls;
  };
  long shallow = pack(10);
  long deep = pack(700);
  // Each folder's path and each file's is looked up from the folder the
  // path before it reached (about 40 calls a level); looked up part by
  // part from the drive's root, each level cost calls in proportion to
  // its depth. Deeper than the folders whose names are kept, forgetting
  // the oldest ones made every path be looked up from the root again,
  // reading each folder on the way.
  EXPECT_LE(deep - shallow, 690 * 50) << shallow << " then " << deep;
}

// Packing keeps as many threads busy as the processors it may use: on one
// (taskset -c 0) it starts none besides its own; on two it starts helpers,
// and the archive is the same.
TEST(Costs, PackingStartsThreadsOnlyForTheProcessorsItMayUse) {
  std::string text =
      ReadFile(fs::path(ZAV_SHARED_DIR) / "corpus/canterbury/lcet10.txt");
  auto pack = [&](int processors, std::string* archive) {
    Workspace w;
    w.Write("IN/BOOK.TXT", text);
    SetModifiedTime(w / "IN/BOOK.TXT", 1000000000);  // the same header
    RunOptions counted;
    counted.cwd = "IN";
    counted.count_system_calls = true;
    counted.processors = processors;
    Outcome run = w.Lha({"a", "-n2", "../A.LZH", "BOOK.TXT"}, counted);
    EXPECT_EQ(run.status, 0) << run.output;
    *archive = w.Read("A.LZH");
    return run.threads_started;
  };
  std::string alone, shared;
  EXPECT_EQ(pack(1, &alone), 0);
  ASSERT_GT(alone.size(), 1000u);
  if (dos::ProcessorCount() < 2) GTEST_SKIP() << "one processor to run on";
  EXPECT_GT(pack(2, &shared), 0);
  EXPECT_EQ(shared, alone);
}

}  // namespace
}  // namespace lha_test
