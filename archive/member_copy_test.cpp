#include "archive/member_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"

namespace zav {
namespace {

TEST(CopyMemberBytes, ChunksAndShortReads) {
  dos::testing::TempDrive drive('T');
  std::string source;
  for (int i = 0; i < 70000; ++i) source.push_back(static_cast<char>(i * 7));
  drive.MakeFile("ARC.LZH", source);
  struct Case {
    uint32_t count;
    int result;
    size_t written;  // what reached the new file
  };
  const Case cases[] = {
      {70000, 0, 70000},   // two chunks, the second short by design
      {0, 0, 0},
      {100000, 1, 65520},  // the archive ends early: the short chunk fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    int from = dos::Open("T:\\ARC.LZH", dos::kReadOnly);
    int to = dos::Create("T:\\NEW.LZH", 0);
    std::vector<uint8_t> buffer(kCopyBufferSize, 'X');  // stale bytes
    EXPECT_EQ(CopyMemberBytes(c.count, from, to, buffer.data(), buffer.size()),
              c.result);
    dos::Close(from);
    dos::Close(to);
    EXPECT_EQ(drive.ReadFile("NEW.LZH"), source.substr(0, c.written));
  }
}

}  // namespace
}  // namespace zav
