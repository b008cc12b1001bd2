#include "lzh/encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "lzh/crc16.h"
#include "lzh/decoder.h"
#include "tests/support/shared_files.h"

namespace lzh {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

Bytes Repetitive(size_t size) {
  Bytes bytes;
  while (bytes.size() < size) {
    for (const char* p = "abcabcabd"; *p && bytes.size() < size; ++p) {
      bytes.push_back(*p);
    }
    if (bytes.size() % 4096 == 0) bytes.insert(bytes.end(), 3000, 0);
  }
  bytes.resize(size);
  return bytes;
}

// Text and binary from the benchmark corpus, about 1.6 MB.
Bytes CorpusSample() {
  Bytes all;
  for (const char* name : {"alice29.txt", "kennedy.xls", "sum", "cp.html"}) {
    std::ifstream file(
        std::string(ZAV_SHARED_DIR) + "/corpus/canterbury/" + name,
        std::ios::binary);
    all.insert(all.end(), std::istreambuf_iterator<char>(file), {});
  }
  return all;
}

Bytes Encode(Method method, const Bytes& input, EncodeSummary* summary,
             EncodeOptions options = {}) {
  MemorySource source(input);
  MemorySink sink;
  EXPECT_EQ(CreateEncoder(method, options)->Encode(source, sink, summary),
            Result::kOk);
  EXPECT_EQ(summary->packed_size, sink.bytes().size());
  return sink.Take();
}

Bytes Decode(Method method, const Bytes& packed, uint64_t size) {
  MemorySource source(packed);
  std::unique_ptr<Decoder> decoder = CreateDecoder(method, source, size);
  Bytes out(size + 1);
  size_t got = 0;
  while (size_t n = decoder->Read(out.data() + got, out.size() - got)) {
    got += n;
  }
  EXPECT_EQ(decoder->result(), Result::kOk);
  out.resize(got);
  return out;
}

constexpr Method kMethods[] = {Method::kLh0, Method::kLh5, Method::kLh6,
                               Method::kLh7};

TEST(Encoder, RoundTripsEveryMethodOnAwkwardInputs) {
  SKIP_WITHOUT_SHARED("corpus/canterbury");
  const Bytes corpus = CorpusSample();
  ASSERT_GT(corpus.size(), 1000000u);
  for (Method method : kMethods) {
    const uint32_t window = 1u
                            << std::max(InfoOf(method).dict_bits, uint8_t{13});
    const struct {
      const char* what;
      Bytes bytes;
    } inputs[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"window", RandomBytes(window, 1)},
        {"window + 1", Repetitive(window + 1)},
        {"repetitive", Repetitive(300000)},
        {"random", RandomBytes(200000, 2)},
        {"text and binary", corpus},
    };
    for (const auto& input : inputs) {
      SCOPED_TRACE(std::string(InfoOf(method).id) + " " + input.what);
      EncodeSummary summary;
      Bytes packed = Encode(method, input.bytes, &summary);
      EXPECT_EQ(summary.method, method);
      EXPECT_FALSE(summary.over_limit);
      EXPECT_EQ(summary.original_size, input.bytes.size());
      EXPECT_EQ(summary.crc, Crc16(input.bytes));
      EXPECT_EQ(Decode(method, packed, input.bytes.size()), input.bytes);
    }
  }
}

TEST(Encoder, NeverMatchesAWholeWindowBack) {
  // A random block repeated at the window's distance, then one byte
  // nearer: only the second repeat may be matched (the encoder asserts
  // every distance too), so the output holds two blocks' worth of bytes.
  for (Method method : {Method::kLh5, Method::kLh6, Method::kLh7}) {
    const uint32_t window = 1u << InfoOf(method).dict_bits;
    Bytes block = RandomBytes(window, 3);
    Bytes input = block;
    input.insert(input.end(), block.begin(), block.end());
    input.insert(input.end(), block.begin() + 1, block.end());
    for (int level : {1, 6}) {  // the lazy and the near-optimal parse
      SCOPED_TRACE(std::string(InfoOf(method).id) + " level " +
                   std::to_string(level));
      EncodeOptions options;
      options.level = level;
      EncodeSummary summary;
      Bytes packed = Encode(method, input, &summary, options);
      EXPECT_GT(packed.size(), 2 * window);
      EXPECT_LT(packed.size(), 2 * window + window / 16);
      EXPECT_EQ(Decode(method, packed, input.size()), input);
    }
  }
}

TEST(Encoder, SameStreamForAnyThreadCountAndRoundTripsAtEveryLevel) {
  SKIP_WITHOUT_SHARED("corpus/canterbury");
  const Bytes corpus = CorpusSample();
  for (Method method : {Method::kLh5, Method::kLh7}) {
    EncodeSummary one, many;
    EncodeOptions options;
    options.threads = 3;
    Bytes alone = Encode(method, corpus, &one);
    EXPECT_EQ(Encode(method, corpus, &many, options), alone);
    // Knowing the size, the encoder cuts other segments; still the same
    // stream on any number of threads.
    MemberPlan plan;
    plan.size = corpus.size();
    Bytes planned[2];
    for (int threads : {1, 4}) {
      options.threads = threads;
      MemorySource source(corpus);
      MemorySink sink;
      ASSERT_EQ(
          CreateEncoder(method, options)->Encode(source, sink, &many, plan),
          Result::kOk);
      planned[threads == 4] = sink.Take();
    }
    EXPECT_EQ(planned[0], planned[1]);
    EXPECT_NE(planned[0], alone);
    EXPECT_EQ(Decode(method, planned[0], corpus.size()), corpus);
  }
  const Bytes sample(corpus.begin(), corpus.begin() + 200000);
  for (int level : {1, 3, 9}) {
    EncodeOptions options;
    options.level = level;
    EncodeSummary summary;
    Bytes packed = Encode(Method::kLh6, sample, &summary, options);
    EXPECT_EQ(Decode(Method::kLh6, packed, sample.size()), sample) << level;
  }
}

TEST(Encoder, StopsAtThePackedLimit) {
  // Far past the limit, with segments still being packed on other threads.
  const Bytes random = RandomBytes(600000, 4);
  for (int threads : {1, 4}) {
    EncodeOptions options;
    options.packed_limit = random.size() / 4;
    options.threads = threads;
    EncodeSummary summary;
    Bytes packed = Encode(Method::kLh5, random, &summary, options);
    EXPECT_TRUE(summary.over_limit) << threads;
    EXPECT_LE(packed.size(), options.packed_limit) << threads;
  }
}

TEST(Encoder, OneEncoderPacksEachMemberAsAFreshOneWould) {
  SKIP_WITHOUT_SHARED("corpus/canterbury");
  // An archiver keeps one encoder for all members: its helper threads,
  // tables and buffers carry over, its results must not. Members of one
  // and of several segments alternate, and one stops at its limit with
  // segments still in flight before the next member starts.
  const Bytes corpus = CorpusSample();
  const Bytes many(corpus.begin(), corpus.begin() + 700000);
  const Bytes one(corpus.begin() + 700000, corpus.begin() + 760000);
  const Bytes random = RandomBytes(600000, 6);
  for (Method method : {Method::kLh5, Method::kLh7}) {
    for (int level : {2, 6}) {
      SCOPED_TRACE(std::string(InfoOf(method).id) + " level " +
                   std::to_string(level));
      EncodeOptions options;
      options.level = level;
      options.threads = 3;
      std::unique_ptr<Encoder> kept = CreateEncoder(method, options);
      const struct {
        const Bytes* bytes;
        uint64_t limit;
      } members[] = {{&many, UINT64_MAX}, {&one, UINT64_MAX},
                     {&random, 50000},    {&many, UINT64_MAX},
                     {&one, 1000},        {&one, UINT64_MAX}};
      for (const auto& member : members) {
        MemorySource source(*member.bytes), again(*member.bytes);
        MemorySink with_kept, with_fresh;
        EncodeSummary kept_summary, fresh_summary;
        MemberPlan plan;
        plan.packed_limit = member.limit;
        ASSERT_EQ(kept->Encode(source, with_kept, &kept_summary, plan),
                  Result::kOk);
        EncodeOptions fresh = options;
        fresh.packed_limit = member.limit;
        ASSERT_EQ(CreateEncoder(method, fresh)
                      ->Encode(again, with_fresh, &fresh_summary),
                  Result::kOk);
        EXPECT_EQ(with_kept.bytes(), with_fresh.bytes());
        EXPECT_EQ(kept_summary.over_limit, fresh_summary.over_limit);
        EXPECT_EQ(kept_summary.over_limit, member.limit != UINT64_MAX);
        if (!kept_summary.over_limit) {
          EXPECT_EQ(kept_summary.crc, Crc16(*member.bytes));
          EXPECT_EQ(Decode(method, with_kept.bytes(), member.bytes->size()),
                    *member.bytes);
        }
      }
    }
  }
}

TEST(EncodeOrStore, KeepsPackedDataOnlyWhenSmaller) {
  const struct {
    Bytes bytes;
    Method expected;
  } cases[] = {
      {Repetitive(50000), Method::kLh7},
      {RandomBytes(50000, 5), Method::kLh0},
      {{}, Method::kLh0},
      {{7}, Method::kLh0},
  };
  // Once with an encoder per member, once with one kept for all.
  std::unique_ptr<Encoder> kept = CreateEncoder(Method::kLh7);
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      MemorySource source(c.bytes);
      MemorySink sink;
      const uint8_t before[] = {1, 2, 3};  // a header already written
      sink.Write(before, 3);
      EncodeSummary summary;
      ASSERT_EQ(round == 0 ? EncodeOrStore(Method::kLh7, source, sink, &summary)
                           : EncodeOrStore(*kept, source, sink, &summary),
                Result::kOk);
      EXPECT_EQ(summary.method, c.expected) << c.bytes.size();
      EXPECT_EQ(summary.original_size, c.bytes.size());
      EXPECT_EQ(summary.crc, Crc16(c.bytes));
      EXPECT_EQ(sink.bytes().size(), 3 + summary.packed_size);
      const Bytes packed(sink.bytes().begin() + 3, sink.bytes().end());
      EXPECT_EQ(Decode(summary.method, packed, c.bytes.size()), c.bytes);
    }
  }
  MemorySource source(Bytes{});
  MemorySink sink;
  EncodeSummary summary;
  EXPECT_EQ(EncodeOrStore(Method::kLhd, source, sink, &summary),
            Result::kUnsupportedMethod);
  EXPECT_EQ(CreateEncoder(Method::kLh1), nullptr);
}

// Memory that fails to be read from `fail_at` on.
class BrokenSource : public MemorySource {
 public:
  BrokenSource(const Bytes& bytes, size_t fail_at)
      : MemorySource(bytes), fail_at_(fail_at) {}
  size_t Read(uint8_t* out, size_t size) override {
    if (Tell() + size > fail_at_) {
      failed_ = true;
      return 0;
    }
    return MemorySource::Read(out, size);
  }
  bool Failed() const override { return failed_; }

 private:
  size_t fail_at_;
  bool failed_ = false;
};

struct Packed {
  Result result;
  EncodeSummary summary;
  Bytes bytes;
  bool operator==(const Packed& other) const {
    return result == other.result && bytes == other.bytes &&
           summary.method == other.summary.method &&
           summary.original_size == other.summary.original_size &&
           summary.packed_size == other.summary.packed_size &&
           summary.crc == other.summary.crc;
  }
};

TEST(EncodeOrStore, MembersToldAheadPackAsEachAlone) {
  SKIP_WITHOUT_SHARED("corpus/canterbury");
  // Members of many segments and of one (the first packed on the caller's
  // thread while those after it are read), one stored after going over
  // its limit and two whose sources fail, while those after them are read
  // ahead; the empty one is not told at all.
  const Bytes corpus = CorpusSample();
  const Bytes many(corpus.begin(), corpus.begin() + 300000);
  const Bytes one(corpus.begin() + 700000, corpus.begin() + 760000);
  const Bytes random = RandomBytes(200000, 7), empty;
  const struct {
    const Bytes* bytes;
    size_t fail_at;
  } members[] = {{&one, SIZE_MAX},  {&many, SIZE_MAX},  {&random, SIZE_MAX},
                 {&many, 200000},   {&empty, SIZE_MAX}, {&one, SIZE_MAX},
                 {&many, SIZE_MAX}, {&one, 20000},      {&one, SIZE_MAX}};
  const size_t count = std::size(members);
  for (Method method : {Method::kLh5, Method::kLh7}) {
    std::vector<Packed> alone;
    for (const auto& member : members) {
      BrokenSource source(*member.bytes, member.fail_at);
      MemorySink sink;
      Packed packed;
      packed.result = EncodeOrStore(method, source, sink, &packed.summary);
      packed.bytes = sink.Take();
      alone.push_back(packed);
    }
    EXPECT_EQ(alone[1].summary.method, method);
    EXPECT_EQ(alone[2].summary.method, Method::kLh0);
    EXPECT_EQ(alone[3].result, Result::kIoError);
    EXPECT_EQ(alone[7].result, Result::kIoError);
    // How many threads, and how many members are told ahead of the one
    // being packed.
    const struct {
      int threads;
      size_t ahead;
    } runs[] = {{1, count}, {4, 0}, {4, 2}, {4, count}};
    for (const auto [threads, ahead] : runs) {
      SCOPED_TRACE(std::string(InfoOf(method).id) + " threads " +
                   std::to_string(threads) + " ahead " + std::to_string(ahead));
      EncodeOptions options;
      options.threads = threads;
      std::unique_ptr<Encoder> encoder = CreateEncoder(method, options);
      std::vector<std::unique_ptr<BrokenSource>> sources;
      for (const auto& member : members) {
        sources.push_back(
            std::make_unique<BrokenSource>(*member.bytes, member.fail_at));
      }
      size_t told = 1;
      for (size_t i = 0; i < count; ++i) {
        for (; told < std::min(count, i + 1 + ahead); ++told) {
          EncodeOrStoreAhead(*encoder, *sources[told]);
        }
        MemorySink sink;
        Packed packed;
        packed.result =
            EncodeOrStore(*encoder, *sources[i], sink, &packed.summary);
        packed.bytes = sink.Take();
        EXPECT_TRUE(packed == alone[i]) << "member " << i;
      }
    }
  }
}

TEST(Encoder, ForgetsMembersToldAheadWhenAskedOrGivenAnother) {
  SKIP_WITHOUT_SHARED("corpus/canterbury");
  const Bytes corpus = CorpusSample();
  const Bytes first(corpus.begin(), corpus.begin() + 500000);
  const Bytes second(corpus.begin() + 500000, corpus.begin() + 900000);
  EncodeOptions options;
  options.threads = 4;
  Packed alone;
  {
    MemorySource source(second);
    MemorySink sink;
    alone.result = EncodeOrStore(*CreateEncoder(Method::kLh6, options), source,
                                 sink, &alone.summary);
    alone.bytes = sink.Take();
  }
  class FullSink : public SeekableSink {
   public:
    bool Write(const uint8_t*, size_t size) override { return size == 0; }
    bool Seek(uint64_t position) override { return position == 0; }
    uint64_t Tell() const override { return 0; }
  };
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    std::unique_ptr<Encoder> encoder = CreateEncoder(Method::kLh6, options);
    MemorySource source(first), next(second), later(corpus);
    EncodeOrStoreAhead(*encoder, source);
    EncodeOrStoreAhead(*encoder, next);
    EncodeOrStoreAhead(*encoder, later);
    EncodeSummary summary;
    if (way == 0) {
      // The archive refuses the first member: the next still packs.
      FullSink full;
      EXPECT_EQ(EncodeOrStore(*encoder, source, full, &summary),
                Result::kIoError);
    } else {
      MemorySink sink;
      ASSERT_EQ(EncodeOrStore(*encoder, source, sink, &summary), Result::kOk);
      ASSERT_EQ(Decode(Method::kLh6, sink.bytes(), first.size()), first);
      if (way == 1) {
        encoder->DropAhead();
      } else {
        // Another member than the one told: all told ahead are forgotten.
        MemorySource other(first);
        MemorySink elsewhere;
        ASSERT_EQ(EncodeOrStore(*encoder, other, elsewhere, &summary),
                  Result::kOk);
        EXPECT_EQ(elsewhere.bytes(), sink.bytes());
      }
      EXPECT_EQ(encoder->PlannedAhead(next), nullptr);
      ASSERT_TRUE(next.Seek(0));
    }
    MemorySink sink;
    Packed packed;
    packed.result = EncodeOrStore(*encoder, next, sink, &packed.summary);
    packed.bytes = sink.Take();
    EXPECT_TRUE(packed == alone);
    // `later` may still be in flight as the encoder goes.
  }
}

TEST(Encoder, ReportsFailingSourcesAndSinks) {
  class FailingSource : public ByteSource {
   public:
    size_t Read(uint8_t* out, size_t size) override {
      if (given_ >= 70000) return 0;
      size = std::min<size_t>(size, 1000);
      std::fill(out, out + size, uint8_t(given_));
      given_ += size;
      return size;
    }
    bool Failed() const override { return given_ >= 70000; }

   private:
    size_t given_ = 0;
  };
  class FullSink : public ByteSink {
   public:
    bool Write(const uint8_t*, size_t size) override { return size == 0; }
  };
  for (Method method : kMethods) {
    EncodeSummary summary;
    FailingSource failing;
    MemorySink sink;
    EXPECT_EQ(CreateEncoder(method)->Encode(failing, sink, &summary),
              Result::kIoError);
    const Bytes bytes = Repetitive(100000);
    MemorySource source(bytes);
    FullSink full;
    EXPECT_EQ(CreateEncoder(method)->Encode(source, full, &summary),
              Result::kIoError);
  }
}

}  // namespace
}  // namespace lzh
