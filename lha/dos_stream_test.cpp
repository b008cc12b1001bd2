// The buffered file source and sink against the bytes of real files.
#include "lha/dos_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"

namespace lha {
namespace {

std::string Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(DosFileSource, ReadsWhatIsThereFromAnyPosition) {
  dos::testing::TempDrive drive('T');
  const std::string bytes = Noise(3 * 256 * 1024 + 123, 1);
  drive.MakeFile("DATA.BIN", bytes);
  DosFileSource source(dos::Open("T:\\DATA.BIN", dos::kReadOnly));
  ASSERT_FALSE(source.Failed());
  EXPECT_EQ(source.Size(), bytes.size());
  std::mt19937 random(2);
  std::string got;
  for (int i = 0; i < 200; ++i) {
    uint64_t at = random() % bytes.size();
    // Sizes from a header's few bytes to more than the whole buffer.
    size_t size = i % 10 == 0 ? 300 * 1024 : random() % 5000;
    ASSERT_TRUE(source.Seek(at));
    got.resize(size);
    size_t n = source.Read(reinterpret_cast<uint8_t*>(got.data()), size);
    size_t expected = std::min<uint64_t>(size, bytes.size() - at);
    ASSERT_EQ(n, expected) << at;
    ASSERT_EQ(got.substr(0, n), bytes.substr(at, n)) << at;
    EXPECT_EQ(source.Tell(), at + n);
  }
  EXPECT_FALSE(source.Seek(bytes.size() + 1));
  ASSERT_TRUE(source.Seek(bytes.size()));
  uint8_t byte;
  EXPECT_EQ(source.Read(&byte, 1), 0u);
  EXPECT_FALSE(source.Failed());
}

TEST(DosFileSink, RewritesBehindItselfAndCutsTheRest) {
  dos::testing::TempDrive drive('T');
  int handle = dos::Create("T:\\OUT.BIN", 0);
  ASSERT_GE(handle, 0);
  const std::string bytes = Noise(700 * 1024, 3);
  {
    DosFileSink sink(handle);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    ASSERT_TRUE(sink.Write(data, 10));
    ASSERT_TRUE(sink.Write(data + 10, 400 * 1024));  // larger than the buffer
    ASSERT_TRUE(
        sink.Write(data + 10 + 400 * 1024, bytes.size() - 10 - 400 * 1024));
    EXPECT_EQ(sink.Tell(), bytes.size());
    // Back to the start to rewrite a "header", and on to the end again.
    ASSERT_TRUE(sink.Seek(0));
    ASSERT_TRUE(sink.Write(reinterpret_cast<const uint8_t*>("HEADER"), 6));
    EXPECT_FALSE(sink.Seek(bytes.size() + 1));
    ASSERT_TRUE(sink.Seek(1000));
    ASSERT_TRUE(sink.Truncate());
    EXPECT_FALSE(sink.failed());
  }
  dos::Close(handle);
  EXPECT_EQ(drive.ReadFile("OUT.BIN"), "HEADER" + bytes.substr(6, 994));
}

TEST(DosFileSink, AFailedWriteStaysFailed) {
  dos::testing::TempDrive drive('T');
  drive.MakeFile("RO.BIN", "x");
  int handle = dos::Open("T:\\RO.BIN", dos::kReadOnly);
  DosFileSink sink(handle);
  const uint8_t byte = 1;
  EXPECT_TRUE(sink.Write(&byte, 1));  // only buffered so far
  EXPECT_FALSE(sink.Flush());
  EXPECT_TRUE(sink.failed());
  EXPECT_FALSE(sink.Write(&byte, 1));
  EXPECT_FALSE(sink.Seek(0));
  dos::Close(handle);
}

}  // namespace
}  // namespace lha
