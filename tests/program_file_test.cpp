// The zav program file as the build leaves it: an ELF image followed by the
// settings tail.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

}  // namespace
