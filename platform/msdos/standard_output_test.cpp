#include "platform/msdos/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/msdos/errors.h"
#include "platform/sjis.h"

namespace dos {
namespace {

// Runs `body` with standard output sent to `target` and answers what arrived
// there (when target is a temporary file of our own).
template <typename Body>
std::string WithStandardOutput(int target, Body body) {
  std::fflush(stdout);
  int saved = ::dup(STDOUT_FILENO);
  ::dup2(target, STDOUT_FILENO);
  body();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::string out;
  char buffer[256];
  ::lseek(target, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(target, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  return out;
}

std::string Captured(const std::vector<std::string>& pieces) {
  FILE* file = std::tmpfile();
  std::string out = WithStandardOutput(::fileno(file), [&] {
    for (const std::string& piece : pieces)
      EXPECT_EQ(WriteStandardOutput(piece), static_cast<long>(piece.size()));
  });
  std::fclose(file);
  return out;
}

TEST(StandardOutput, ConvertsShiftJisAndKeepsControlBytes) {
  struct Case {
    std::vector<std::string> pieces;
    std::string utf8;
  } cases[] = {
      {{"\n\n"}, "\n\n"},
      {{"ＺＡＶが異常です。"_sj, "\n"}, "ＺＡＶが異常です。\n"},
      {{"\r\n\x07"}, "\r\n\x07"},
      {{"ﾏｰｸ :"_sj}, "ﾏｰｸ :"},
      // A lead byte at the end of one call is joined to the next call.
      {{"\x83", "\x56\x83", "\x41", "\x83\x93"}, "シアン"},
      {{"\x83", "", "\x56"}, "シ"},
      // A lead byte followed by a line end forms no character.
      {{"a\x81\n"}, "a\xEF\xBF\xBD\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Captured(c.pieces), c.utf8);
}

TEST(StandardOutput, AnySplitOfAMessageGivesTheSameText) {
  std::string message = "\n\r◇ＣＦＧエラー：COLOR_05=ピンク"_sj;
  for (size_t cut = 0; cut <= message.size(); ++cut) {
    EXPECT_EQ(Captured({message.substr(0, cut), message.substr(cut)}),
              "\n\r◇ＣＦＧエラー：COLOR_05=ピンク")
        << "cut at " << cut;
  }
}

TEST(StandardOutput, ReportsAnOutputThatRefusesBytes) {
  int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  long result = 0;
  WithStandardOutput(full, [&] { result = WriteStandardOutput("text"); });
  ::close(full);
  EXPECT_EQ(result, -kWriteFault);
}

}  // namespace
}  // namespace dos
