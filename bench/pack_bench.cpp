// What packing and unpacking from zav cost on top of the archiver itself:
// the real zav under a pseudo terminal of 80x25 packs a corpus set with P
// and unpacks the archive with U, and lha is run directly with the same
// command lines in the same run, its output to /dev/null.
//
//   pack_bench [--runs N] [SET...]     (sets of ../shared/corpus; default
//                                       canterbury and large)
//
// The set's files are copied into a fresh folder, zav's drive E:. A
// command is timed from the key that completes it (RETURN on the archive
// name, RETURN on the target directory in the tree) to the screen drawn
// again after the key that answers the any-key pop-up, without the
// benchmark's own wait at the pop-up. The direct runs, from E:\ (LIST is
// the same response file, in zav's work directory E:\WORK):
//   lha a -a1h2z2 E:\OUT\ALL.LZH @E:\WORK\LIST
//   lha e -m1a1 E:\ALL.LZH E:\OUT\ (the target directory last)
// Medians of N runs each (default 5), in turns. zav's time minus lha's is
// the shell's own cost per command: the response file, the screen around
// LHA (its output through the terminal), the directory read again.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Fail;
using bench::Median;
using bench::Since;

// Texts zav draws (UTF-8 on the terminal).
const char* const kAnyKey = "《 好きなキーを押してネ 》";
const char* const kIdle = "どの ファイル を処理しますか？";
const char* const kKeyRow = "Q:終了";
const char* const kHomeClr = "\x1b[1~";

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Sends the key that completes a command and answers its pop-up: the
// seconds until the pop-up, plus from the answer until the browser's
// screen is back.
double TimeCommand(bench::PtyZav& zav, const char* key) {
  Clock::time_point start = Clock::now();
  zav.Type(key);
  if (!zav.WaitFor(kAnyKey)) Fail("the any-key pop-up");
  double until_popup = Since(start);
  start = Clock::now();
  zav.Type(" ");
  // The screen is drawn whole before it is sent, in one go.
  if (!zav.WaitFor(kIdle)) Fail("the browser again");
  return until_popup + Since(start);
}

// A prompt's text typed over what it offers, once it is shown.
void Answer(bench::PtyZav& zav, const char* prompt, const std::string& text) {
  if (!zav.WaitFor(prompt)) Fail(prompt);
  zav.Type(kHomeClr);
  zav.Type(text.c_str());
  usleep(100000);  // typed ahead of the screen, keys would be dropped
}

struct Times {
  std::vector<double> zav, lha;
};

void Measure(const std::string& set, int runs) {
  const std::string source = std::string(ZAV_SHARED_DIR) + "/corpus/" + set;
  if (!fs::is_directory(source)) {
    std::fprintf(stderr, "%s is not there\n", source.c_str());
    std::exit(1);
  }
  const std::string root = bench::MakeRoot("zav-pack-bench-");
  const std::string files = root + "/files", out = files + "/OUT";
  fs::create_directories(out);
  fs::create_directories(root + "/home");
  fs::create_directories(files + "/WORK");
  std::string list;
  for (const std::string& name : Files(source)) {
    fs::copy_file(source + "/" + name, files + "/" + name);
    std::string dos = name;
    for (char& c : dos) c = static_cast<char>(std::toupper(c));
    list += dos + "\r\n";
  }
  std::ofstream(files + "/WORK/LIST", std::ios::binary) << list;
  // lha run directly sees the same drive and starts in the same folder;
  // the work directory is on it too, so that no path names a folder by an
  // alias (which each process works out anew).
  setenv("ZAV_DRIVES", ("E:=" + files).c_str(), 1);
  setenv("ZAV", "E:\\WORK", 1);
  if (chdir(files.c_str()) != 0) Fail("chdir");
  const std::string lha = bench::BesideThis("lha");

  bench::PtyZav zav(bench::BesideThis("zav"), files, root + "/home", {});
  if (!zav.WaitFor(kKeyRow)) Fail("zav's first screen");
  Times pack, unpack;
  for (int run = 0; run < runs; ++run) {
    fs::remove(out + "/ALL.LZH");
    zav.Type(kHomeClr);  // every file marked
    if (!zav.WaitFor("ﾏｰｸ :")) Fail("the marks");
    zav.Type("p");
    if (!zav.WaitFor("[ 凍結の方法 ]")) Fail("the method menu");
    zav.Type("a");
    Answer(zav, "[ 書 庫 名 ]", "OUT\\ALL.LZH");
    pack.zav.push_back(TimeCommand(zav, "\r"));
    uintmax_t packed = fs::file_size(out + "/ALL.LZH");
    fs::remove(out + "/ALL.LZH");
    pack.lha.push_back(bench::TimeQuietly(
        {lha, "a", "-a1h2z2", "E:\\OUT\\ALL.LZH", "@E:\\WORK\\LIST"}));
    // Both made the same archive.
    if (fs::file_size(out + "/ALL.LZH") != packed) Fail("the archives differ");
  }

  // The archive in E:\ alone in the listing (F with its name), U into OUT.
  fs::rename(out + "/ALL.LZH", files + "/ALL.LZH");
  zav.Type("f");
  Answer(zav, "[ 検索ﾌｧｲﾙ名 ]", "ALL.LZH");
  zav.Type("\r");
  if (!zav.WaitFor("ALL     .LZH")) Fail("the archive listed");
  for (int run = 0; run < runs; ++run) {
    for (const std::string& name : Files(out)) fs::remove(out + "/" + name);
    zav.Type("u");
    if (!zav.WaitFor("[ ドライブ ]")) Fail("the drive selector");
    zav.Type("e");
    usleep(100000);
    zav.Type("\r");
    if (!zav.WaitFor("Tree=")) Fail("the tree");
    zav.Type("\x1b[B");  // DOWN: OUT
    if (!zav.WaitFor("OUT¥")) Fail("the tree's cursor on OUT");
    usleep(100000);
    unpack.zav.push_back(TimeCommand(zav, "\r"));
    for (const std::string& name : Files(out)) fs::remove(out + "/" + name);
    unpack.lha.push_back(bench::TimeQuietly(
        {lha, "e", "-m1a1", "E:\\ALL.LZH", "E:\\OUT\\"}));
  }
  if (chdir("/") != 0) Fail("chdir");
  fs::remove_all(root);

  for (const auto& [what, times] :
       {std::pair<const char*, Times&>{"pack", pack}, {"unpack", unpack}}) {
    double zav_ms = Median(times.zav) * 1000, lha_ms = Median(times.lha) * 1000;
    std::printf("%-11s %-7s zav %7.1f ms  lha %7.1f ms  zav's own %6.1f ms\n",
                set.c_str(), what, zav_ms, lha_ms, zav_ms - lha_ms);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<std::string> sets;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else
      sets.push_back(argv[i]);
  }
  if (sets.empty()) sets = {"canterbury", "large"};
  for (const std::string& set : sets) Measure(set, runs);
}
