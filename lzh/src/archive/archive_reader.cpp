#include "lzh/archive_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace lzh {
namespace {

// Enough for the usual header whole; a longer one says how much it needs.
constexpr size_t kFirstRead = 256;

bool ReadAt(SeekableSource& source, uint64_t offset, uint8_t* out,
            size_t size) {
  return source.Seek(offset) && source.Read(out, size) == size;
}

// Reads and parses the header at `offset`, reading more of the source as
// long as the header says it continues. The bytes end up in *bytes.
Result ReadHeaderAt(SeekableSource& source, uint64_t offset,
                    MemberHeader* header, std::vector<uint8_t>* bytes) {
  uint64_t available = source.Size() - offset;
  size_t want = static_cast<size_t>(std::min<uint64_t>(available, kFirstRead));
  for (;;) {
    bytes->resize(want);
    if (!ReadAt(source, offset, bytes->data(), want)) return Result::kIoError;
    size_t needed = 0;
    Result parsed = ParseHeader(*bytes, header, &needed);
    if (parsed == Result::kOk || parsed == Result::kHeaderChecksum) {
      bytes->resize(header->header_length);
      header->header_offset = offset;
      header->data_offset += offset;
      return parsed;
    }
    if (parsed != Result::kTruncated) return parsed;
    if (needed <= want || want == available || needed > kMaxHeaderLength) {
      return Result::kTruncated;
    }
    want = static_cast<size_t>(
        std::min<uint64_t>(available, std::max(needed, 2 * want)));
  }
}

bool LooksLikeMethodId(const uint8_t* id) {
  return id[0] == '-' && (id[1] == 'l' || id[1] == 'p') && id[4] == '-';
}

// A candidate behind a stub must be a whole, correct header whose member
// ends inside the file and is followed by the end of the file, an end
// mark or another correct header.
bool IsPlausibleArchiveAt(SeekableSource& source, uint64_t offset) {
  MemberHeader header;
  std::vector<uint8_t> bytes;
  if (ReadHeaderAt(source, offset, &header, &bytes) != Result::kOk) {
    return false;
  }
  uint64_t end = header.data_offset + header.packed_size;
  uint64_t size = source.Size();
  if (end > size) return false;
  if (end == size) return true;
  uint8_t first = 0;
  if (!ReadAt(source, end, &first, 1)) return false;
  return first == 0 ||
         ReadHeaderAt(source, end, &header, &bytes) == Result::kOk;
}

// The first plausible header from `from` on, below `limit`.
std::optional<uint64_t> ScanForHeader(SeekableSource& source, uint64_t from,
                                      uint64_t limit) {
  constexpr size_t kBlock = 64 * 1024;
  constexpr size_t kOverlap = 6;
  std::vector<uint8_t> block(kBlock + kOverlap);
  uint64_t size = source.Size();
  limit = std::min(limit, size);
  for (uint64_t start = from; start < limit; start += kBlock) {
    size_t length = static_cast<size_t>(
        std::min<uint64_t>(kBlock + kOverlap, size - start));
    if (!ReadAt(source, start, block.data(), length)) return std::nullopt;
    for (size_t i = 2; i + 5 <= length && i < kBlock + 2; ++i) {
      if (start + i - 2 >= limit) break;
      if (!LooksLikeMethodId(&block[i])) continue;
      uint64_t candidate = start + i - 2;
      if (candidate >= from && IsPlausibleArchiveAt(source, candidate)) {
        return candidate;
      }
    }
  }
  return std::nullopt;
}

bool StubContains(SeekableSource& source, uint64_t stub_size,
                  std::string_view text) {
  std::vector<uint8_t> stub(static_cast<size_t>(stub_size));
  if (!ReadAt(source, 0, stub.data(), stub.size())) return false;
  return std::search(stub.begin(), stub.end(), text.begin(), text.end()) !=
         stub.end();
}

}  // namespace

std::optional<uint64_t> FindFirstHeader(SeekableSource& source,
                                        uint64_t limit) {
  // A file that starts with a header is taken at its word even when that
  // header is damaged: reading it then tells what is wrong.
  uint8_t start[7];
  if (ReadAt(source, 0, start, sizeof start) && LooksLikeMethodId(start + 2)) {
    MemberHeader header;
    std::vector<uint8_t> bytes;
    Result parsed = ReadHeaderAt(source, 0, &header, &bytes);
    if (parsed == Result::kOk || parsed == Result::kHeaderChecksum ||
        parsed == Result::kTruncated) {
      return 0;
    }
  }
  std::optional<uint64_t> found = ScanForHeader(source, 0, limit);
  // The Amiga self-extractor carries its usage text as a member of its
  // own in front of the archive.
  if (found && StubContains(source, *found, "LhASFX")) {
    MemberHeader header;
    std::vector<uint8_t> bytes;
    ReadHeaderAt(source, *found, &header, &bytes);
    std::optional<uint64_t> next =
        ScanForHeader(source, header.data_offset + header.packed_size, limit);
    if (next) found = next;
  }
  return found;
}

bool ArchiveReader::Stop(Result result) {
  done_ = true;
  result_ = result;
  return false;
}

bool ArchiveReader::Next(MemberHeader* header) {
  if (done_) return false;
  if (!started_) {
    started_ = true;
    std::optional<uint64_t> first = FindFirstHeader(source_);
    if (!first) {
      return Stop(source_.Failed() ? Result::kIoError : Result::kNotArchive);
    }
    next_offset_ = *first;
  }
  uint64_t size = source_.Size();
  if (next_offset_ == size) return Stop(Result::kOk);
  if (next_offset_ > size) return Stop(Result::kTruncated);
  uint8_t first = 0;
  if (!ReadAt(source_, next_offset_, &first, 1)) {
    return Stop(Result::kIoError);
  }
  if (first == 0) return Stop(Result::kOk);
  Result read = ReadHeaderAt(source_, next_offset_, &current_, &header_bytes_);
  if (read != Result::kOk) return Stop(read);
  next_offset_ = current_.data_offset + current_.packed_size;
  *header = current_;
  return true;
}

std::unique_ptr<MemberReader> ArchiveReader::OpenMember() {
  return std::make_unique<MemberReader>(
      current_, std::make_unique<SliceSource>(PackedData()));
}

SliceSource ArchiveReader::PackedData() const {
  return SliceSource(source_, current_.data_offset, current_.packed_size);
}

}  // namespace lzh
