#include "lha/pack.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

#include "lha/archive_file.h"
#include "lha/compressed_extensions.h"
#include "lha/dos_stream.h"
#include "lha/exit_status.h"
#include "lha/member_path.h"
#include "lha/output.h"
#include "lha/permissions.h"
#include "lha/ratio_text.h"
#include "lha/shift_jis_text.h"
#include "lha/source_files.h"
#include "lha/time_stamp.h"
#include "lzh/archive_writer.h"
#include "lzh/encoder.h"
#include "lzh/header.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/msdos/system.h"

namespace lha {
namespace {

constexpr int kDefaultHeaderLevel = 2;

enum class Written { kYes, kSourceFailed, kArchiveFailed };

// What a header of `level` keeps of the file's time and mode, beside the
// attribute byte already in `header`. Level 0: the DOS words alone. Level
// 1: the DOS words, and the mtime to the second beside them in a 54h
// header, which peers prefer. Level 2: the mtime in place of the DOS
// words. Levels 1 and 2 keep the permission bits in a 50h header (no
// owner: the ids mean nothing on another machine), with the owner's write
// bit set unless the attribute byte says read-only (only the a switch
// stores that, and never for a directory): what one says the other does
// not contradict, and whoever extracts the file gets it writable unless it
// was packed read-only with a. The Unix time holds 1970 to 2106; a time
// outside is stored at its end.
void PutTimeAndMode(const SourceFile& source, int level,
                    lzh::MemberHeader* header) {
  if (level < 2) header->dos_time = source.stamp;
  if (level == 0) return;
  int64_t seconds =
      source.modified
          ? *source.modified
          : dos::SecondsOfDosStamp(static_cast<uint16_t>(source.stamp),
                                   static_cast<uint16_t>(source.stamp >> 16));
  header->unix_time =
      static_cast<uint32_t>(std::clamp<int64_t>(seconds, 0, UINT32_MAX));
  if (source.permissions) {
    constexpr uint16_t kOwnerWrite = 0200;
    bool read_only = header->attribute & dos::kAttrReadOnly;
    header->unix_mode = UnixModeOf(
        source.directory,
        read_only ? *source.permissions : *source.permissions | kOwnerWrite);
  }
}

class Packer {
 public:
  Packer(const CommandLine& command_line, ArchiveName archive)
      : command_line_(command_line),
        switches_(command_line.switches),
        archive_(std::move(archive)) {}

  int Run() {
    std::string archive_host;
    dos::HostPath(archive_.path.c_str(), &archive_host);
    SourceProblems problems;
    sources_ = CollectSources(command_line_, archive_host, &problems);
    for (const std::string& missing : problems.missing) {
      Print(Say::kError, "lha: " + missing + "\n");
    }
    if (!problems.missing.empty()) {
      Print(Say::kError,
            "lha: nothing packed; " + archive_.shown + " is left as it was\n");
      return kFailed;
    }
    for (const std::string& clash : problems.clashes) {
      Print(Say::kError, "lha: " + clash + "\n");
      status_ = kSomeFailed;
    }
    if (!ReadArchiveContents(archive_, &old_)) return kFailed;
    ChooseHeaderLevel();
    if (!Plan()) return status_;
    Print(Say::kHeading,
          (old_.exists ? "Updating archive " : "Creating archive ") +
              archive_.shown + "\n");
    if (!WriteArchive()) return kFailed;
    if (command_line_.command == 'm') DeleteSources();
    return status_;
  }

 private:
  void ChooseHeaderLevel() {
    level_ = kDefaultHeaderLevel;
    if (switches_.header_level) {
      level_ = *switches_.header_level;
    } else if (!old_.members.empty() && old_.members[0].level <= 2) {
      level_ = old_.members[0].level;
    }
  }

  // Decides for every file whether it is written and which member it
  // replaces. False when nothing is to be written.
  bool Plan() {
    std::unordered_map<std::string, size_t> members;
    for (size_t i = 0; i < old_.members.size(); ++i) {
      members.emplace(UpperAscii(MemberPathText(old_.members[i])), i);
    }
    replaced_by_.assign(old_.members.size(), kNone);
    char command = command_line_.command;
    size_t to_write = 0;
    for (size_t s = 0; s < sources_.size(); ++s) {
      const SourceFile& source = sources_[s];
      if (source.directory && level_ == 0) continue;
      auto found = members.find(UpperAscii(source.member_path));
      if (found == members.end()) {
        if (command != 'f') {
          added_.push_back(s);
          ++to_write;
        }
        continue;
      }
      uint32_t member_stamp = MemberStamp(old_.members[found->second]);
      bool newer = command == 'a' || command == 'm'
                       ? source.stamp >= member_stamp
                       : source.stamp > member_stamp;
      if (!newer && !switches_.no_time_check) {
        MemberLine(Say::kHeading, "Skipped",
                   Shown(source.member_path) +
                       (command == 'a' || command == 'm'
                            ? " (the archive's copy is newer)"
                            : " (the archive's copy is not older)"));
        continue;
      }
      if (replaced_by_[found->second] == kNone) {
        replaced_by_[found->second] = s;
        ++to_write;
      }
    }
    if (to_write > 0) return true;
    if (sources_.empty() && command != 'f') {
      Print(Say::kError, "lha: no files to pack\n");
      status_ = kFailed;
    } else {
      Print(Say::kHeading, archive_.shown + ": nothing to change\n");
    }
    return false;
  }

  bool WriteArchive() {
    int handle = BeginRewrite(archive_, old_.exists);
    if (handle < 0) return false;
    DosFileSink sink(handle);
    lzh::ArchiveWriter writer(sink);
    for (size_t i = 0; i < old_.members.size(); ++i) {
      if (replaced_by_[i] != kNone) PlanData(replaced_by_[i]);
    }
    for (size_t index : added_) PlanData(index);
    size_t members = 0;
    bool ok = true;
    for (size_t i = 0; ok && i < old_.members.size(); ++i) {
      Written result = Written::kSourceFailed;
      if (replaced_by_[i] != kNone) {
        result = WriteSource(replaced_by_[i], writer, sink);
      }
      if (result == Written::kSourceFailed) {
        result =
            writer.CopyMember(*old_.source, old_.members[i]) == lzh::Result::kOk
                ? Written::kYes
                : Written::kArchiveFailed;
      }
      ok = result != Written::kArchiveFailed;
      ++members;
    }
    for (size_t k = 0; ok && k < added_.size(); ++k) {
      Written result = WriteSource(added_[k], writer, sink);
      ok = result != Written::kArchiveFailed;
      if (result == Written::kYes) ++members;
    }
    ok = ok && writer.Finish() == lzh::Result::kOk && sink.Truncate();
    if (ok && members == 0) {
      dos::AbortReplace(handle);
      return false;
    }
    return EndRewrite(archive_, handle, ok);
  }

  lzh::Method MethodFor(const SourceFile& source) const {
    if (switches_.store == 1 ||
        (switches_.store == 2 && IsCompressedName(source.member_path))) {
      return lzh::Method::kLh0;
    }
    return switches_.method;
  }

  lzh::MemberHeader HeaderFor(const SourceFile& source) const {
    lzh::MemberHeader header;
    header.level = static_cast<uint8_t>(level_);
    header.path = source.member_path;
    header.os_id = lzh::kOsMsDos;
    header.data_crc = 0;
    header.attribute = switches_.attributes
                           ? static_cast<uint8_t>(source.attribute & 0x37)
                           : 0x20;
    if (source.directory) header.attribute = 0x10;
    PutTimeAndMode(source, level_, &header);
    const lzh::MethodInfo& method =
        lzh::InfoOf(source.directory ? lzh::Method::kLhd : MethodFor(source));
    std::copy(method.id, method.id + 6, header.method_id);
    return header;
  }

  void SourceFailed(const SourceFile& source, std::string_view why) {
    MemberLine(Say::kError, "Failed",
               Shown(source.member_path) + ": " + std::string(why));
    status_ = Worse(status_, kSomeFailed);
  }

  Written WriteSource(size_t index, lzh::ArchiveWriter& writer,
                      DosFileSink& sink) {
    const SourceFile& source = sources_[index];
    if (source.directory) {
      lzh::MemberHeader header = HeaderFor(source);
      if (writer.WriteMember(&header, {}) != lzh::Result::kOk) {
        if (sink.failed()) return Written::kArchiveFailed;
        SourceFailed(source, "the name does not fit this header level");
        return Written::kSourceFailed;
      }
      MemberLine(Say::kMember, "Directory", Shown(source.member_path));
      written_.push_back(index);
      return Written::kYes;
    }
    OpenAhead();
    Opened opened = std::move(opened_.front());
    opened_.pop_front();
    if (!opened.problem.empty()) {
      SourceFailed(source, opened.problem);
      return Written::kSourceFailed;
    }
    DosFileSource& in = *opened.in;
    lzh::MemberHeader& header = opened.header;
    uint64_t start = sink.Tell();
    lzh::Result begun = writer.BeginMember(header);
    if (begun != lzh::Result::kOk) {
      if (sink.failed()) return Written::kArchiveFailed;
      SourceFailed(source, "the name does not fit this header level");
      return Written::kSourceFailed;
    }
    lzh::EncodeSummary summary;
    lzh::Result packed =
        lzh::EncodeOrStore(EncoderFor(MethodFor(source)), in, sink, &summary);
    if (sink.failed()) return Written::kArchiveFailed;
    if (packed != lzh::Result::kOk || summary.original_size > 0xFFFFFFFFu) {
      SourceFailed(source, "could not be read to its end");
      return sink.Seek(start) ? Written::kSourceFailed
                              : Written::kArchiveFailed;
    }
    const lzh::MethodInfo& used = lzh::InfoOf(summary.method);
    std::copy(used.id, used.id + 6, header.method_id);
    header.original_size = summary.original_size;
    header.data_crc = summary.crc;
    if (writer.FinishMember(&header) != lzh::Result::kOk) {
      return Written::kArchiveFailed;
    }
    MemberLine(Say::kMember,
               std::string(used.stored ? "Stored  " : "Frozen  ") +
                   RatioText(header.packed_size, header.original_size),
               Shown(source.member_path));
    written_.push_back(index);
    return Written::kYes;
  }

  // Files are packed by one encoder per method, kept for the whole
  // archive. It is told the next few files before it packs one, so that
  // it reads and packs them while the members before them finish: many
  // members pack at once on its threads, each exactly as it would alone.
  lzh::Encoder& EncoderFor(lzh::Method method) {
    std::unique_ptr<lzh::Encoder>& encoder = encoders_[method];
    if (!encoder) {
      lzh::EncodeOptions options;
      options.threads = std::clamp(dos::ProcessorCount(), 1, 8);
      encoder = lzh::CreateEncoder(method, options);
    }
    return *encoder;
  }

  // A file whose data is to be written, opened ahead of its turn.
  struct Opened {
    std::unique_ptr<DosFileSource> in;
    lzh::MemberHeader header;  // as HeaderFor gives it, when it can be read
    std::string problem;       // why it cannot be packed, else empty
  };

  void PlanData(size_t index) {
    if (!sources_[index].directory) to_open_.push_back(index);
  }

  // Opens the files whose turn comes next (the current one included) and
  // tells their encoders; a file that cannot be packed is only noted, to
  // be reported in its turn.
  void OpenAhead() {
    constexpr size_t kAhead = 16;
    while (!to_open_.empty() && opened_.size() < kAhead) {
      const SourceFile& source = sources_[to_open_.front()];
      to_open_.pop_front();
      Opened opened;
      int handle = dos::Open(source.dos_path.c_str(), dos::kReadOnly);
      if (handle >= 0) opened.in = std::make_unique<DosFileSource>(handle);
      if (!opened.in || opened.in->Failed()) {
        opened.problem = "cannot be read";
      } else if (opened.in->Size() > 0xFFFFFFFFu) {
        opened.problem = "too large (4 GiB or more)";
      } else {
        // Told only when its header can be written, so that every file
        // told is packed in its turn.
        opened.header = HeaderFor(source);
        std::vector<uint8_t> bytes;
        if (lzh::BuildHeader(opened.header, &bytes) == lzh::Result::kOk) {
          lzh::EncodeOrStoreAhead(EncoderFor(MethodFor(source)), *opened.in);
        }
      }
      opened_.push_back(std::move(opened));
    }
  }

  void DeleteSources() {
    for (size_t index : written_) {
      const SourceFile& source = sources_[index];
      int removed = source.directory
                        ? dos::RemoveDirectory(source.dos_path.c_str())
                        : dos::Delete(source.dos_path.c_str());
      if (removed != 0) {
        int attribute = dos::GetAttributes(source.dos_path.c_str());
        bool read_only = attribute >= 0 && (attribute & dos::kAttrReadOnly);
        MemberLine(Say::kError, "Not deleted",
                   Shown(source.dos_path) +
                       (read_only ? ": read-only" : ": cannot be deleted"));
        status_ = Worse(status_, kSomeFailed);
      }
    }
  }

  static constexpr size_t kNone = SIZE_MAX;

  const CommandLine& command_line_;
  const Switches& switches_;
  ArchiveName archive_;
  ArchiveContents old_;
  std::vector<SourceFile> sources_;
  int level_ = kDefaultHeaderLevel;
  std::vector<size_t> replaced_by_;  // per old member: the source, or kNone
  std::vector<size_t> added_;        // sources added at the end
  std::vector<size_t> written_;      // sources whose members were written
  std::deque<size_t> to_open_;  // files with data, in their turn, not opened
  std::deque<Opened> opened_;   // opened, in their turn
  std::map<lzh::Method, std::unique_ptr<lzh::Encoder>> encoders_;
  int status_ = kSuccess;
};

}  // namespace

int PackFiles(const CommandLine& command_line) {
  return Packer(command_line, ArchiveNameOf(command_line)).Run();
}

}  // namespace lha
