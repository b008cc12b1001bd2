// The zav program file as the build leaves it: an ELF image followed by the
// settings tail; and what it answers without a terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "startup/program_tail.h"
#include "tests/shipped_tail.h"

namespace {

// The first `head` bytes and the last `tail` bytes of the program file.
void ReadEnds(size_t head, size_t tail, std::string* first, std::string* last) {
  std::ifstream in(ZAV_BINARY_DIR "/zav", std::ios::binary | std::ios::ate);
  ASSERT_TRUE(in);
  auto size = static_cast<size_t>(in.tellg());
  ASSERT_GT(size, head + 2 * tail);
  first->resize(head);
  last->resize(2 * tail);
  in.seekg(0);
  in.read(first->data(), head);
  in.seekg(size - 2 * tail);
  in.read(last->data(), 2 * tail);
}

TEST(ProgramFile, IsTheImageFollowedByOneShippedTail) {
  std::string tail = shipped::Tail();
  ASSERT_EQ(tail.size(), 230u + 9 + 135);
  EXPECT_EQ(zav::ShippedProgramTail(), tail);
  std::string first, last;
  ReadEnds(4, tail.size(), &first, &last);
  EXPECT_EQ(first,
            "\x7F"
            "ELF");
  EXPECT_EQ(last.substr(tail.size()), tail);
  EXPECT_NE(last.substr(0, tail.size()), tail);  // appended once
}

struct Answer {
  int status = -1;
  std::string out, err;
};

// zav run with the arguments, its standard input and outputs files.
Answer RunZav(std::vector<std::string> arguments) {
  char dir[] = "/tmp/zav-answer-XXXXXX";
  if (!mkdtemp(dir)) return {};
  std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "r", stdin) ||
        !freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
      _exit(127);
    std::vector<char*> argv{const_cast<char*>(ZAV_BINARY_DIR "/zav")};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Answer answer{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out),
                read(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  rmdir(dir);
  return answer;
}

TEST(ProgramFile, AnswersHelpAndVersionWithoutATerminal) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, "zav - a full-screen archive shell", ""},
      {{"-h"}, 0, "zav - a full-screen archive shell", ""},
      {{"-n", "ARC.LZH", "--help"}, 0, "zav - a full-screen archive shell", ""},
      {{"--version"}, 0, "zav 5.00\n", ""},
      {{"--unknown"},
       2,
       "",
       "zav: unknown option --unknown (zav --help tells more)\n"},
      // zav's own command line needs the terminal.
      {{"-n"},
       5,
       "",
       "zav: standard input and output must be a terminal\n"},
  };
  for (const Case& c : cases) {
    Answer answer = RunZav(c.arguments);
    EXPECT_EQ(answer.status, c.status) << c.arguments[0];
    EXPECT_EQ(answer.out.substr(0, c.out.size()), c.out) << c.arguments[0];
    EXPECT_EQ(answer.err, c.err) << c.arguments[0];
  }
  // The help names every command of the function-key line in Japanese.
  std::string help = RunZav({"--help"}).out;
  for (const char* label : {"L:装置", "P:凍結", "U:解凍", "C:複写", "D:削除",
                            "R:ﾘﾈｰﾑ", "F:検索", "T:Tree", "V:閲覧", "Q:終了"})
    EXPECT_NE(help.find(label), std::string::npos) << label;
}

}  // namespace
