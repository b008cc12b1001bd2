#include "lha/extract.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "lha/archive_file.h"
#include "lha/dos_stream.h"
#include "lha/exit_status.h"
#include "lha/member_path.h"
#include "lha/member_selection.h"
#include "lha/output.h"
#include "lha/permissions.h"
#include "lha/question.h"
#include "lha/target_folder.h"
#include "lha/time_stamp.h"
#include "lha/written_names.h"
#include "lzh/archive_reader.h"
#include "lzh/macbinary.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"

namespace lha {
namespace {

// Copies the member's contents into `out`, passing on the decoder's own
// output without another copy. A MacLHA member (OS id 'm', levels 1 and 2)
// holds a MacBinary image; only its data fork is written, the file as
// other systems know it. The whole member is still read, so that its CRC
// is checked. False when `out` refused a write.
bool CopyContents(const lzh::MemberHeader& header, lzh::MemberReader& in,
                  lzh::ByteSink& out) {
  uint64_t skip = 0, keep = UINT64_MAX;
  if (header.os_id == lzh::kOsMac && header.level >= 1) {
    uint8_t head[lzh::kMacBinaryHeaderSize];
    size_t got = 0;
    while (got < sizeof head) {
      size_t n = in.Read(head + got, sizeof head - got);
      if (n == 0) break;
      got += n;
    }
    auto forks = lzh::ReadMacBinaryHeader(std::span<const uint8_t>(head, got),
                                          header.original_size);
    if (forks) {
      skip = forks->data_offset - got;
      keep = forks->data_length;
    } else if (!out.Write(head, got)) {
      return false;
    }
  }
  for (;;) {
    std::span<const uint8_t> bytes = in.ReadView();
    if (bytes.empty()) return true;
    size_t from = 0;
    if (skip > 0) {
      from = static_cast<size_t>(std::min<uint64_t>(skip, bytes.size()));
      skip -= from;
    }
    size_t count =
        static_cast<size_t>(std::min<uint64_t>(bytes.size() - from, keep));
    keep -= count;
    if (count > 0 && !out.Write(bytes.data() + from, count)) return false;
  }
}

class Extractor {
 public:
  explicit Extractor(const CommandLine& command_line)
      : command_line_(command_line),
        switches_(command_line.switches),
        testing_(command_line.command == 't'),
        keep_directories_(
            switches_.directories.value_or(command_line.command == 'x')),
        selection_(command_line.names, switches_.full_paths),
        target_(command_line.directory),
        folders_(command_line.directory),
        replace_all_(switches_.no_questions) {}

  int Run() {
    if (command_line_.names_given && command_line_.names.empty()) {
      Print(Say::kError, "lha: no members named\n");
      return kFailed;
    }
    ArchiveName archive = ArchiveNameOf(command_line_);
    std::unique_ptr<DosFileSource> source = OpenArchive(archive);
    if (!source) return kFailed;
    archive_handle_ = source->handle();
    if (!testing_ && !target_.empty() && !MakeFolder(target_)) {
      Print(Say::kError,
            "lha: " + Shown(target_) + ": cannot make the directory\n");
      return kFailed;
    }
    Print(Say::kHeading, std::string(testing_ ? "Testing" : "Extracting") +
                             " archive " + archive.shown + "\n");
    size_t members = 0;
    int read = ForEachMember(
        archive, *source,
        [&](lzh::ArchiveReader& reader, const lzh::MemberHeader& header,
            const std::string& path) {
          const WrittenName& name = names_.Next(header, path);
          if (!selection_.Selects(path, name.path)) return;
          if (testing_) {
            Test(reader, header, path);
          } else {
            Extract(reader, header, path, name);
          }
        },
        &members);
    RestoreDirectories();
    if (read == kFailed) return kFailed;
    status_ = Worse(status_, read);
    if (selection_.ReportUnmatched()) status_ = Worse(status_, kSomeFailed);
    return status_;
  }

 private:
  void Failed(std::string_view label, const std::string& path,
              std::string_view why) {
    MemberLine(Say::kError, label, Shown(path) + ": " + std::string(why));
    status_ = Worse(status_, kSomeFailed);
  }

  static bool Decodable(const lzh::MemberHeader& header) {
    const lzh::MethodInfo* method = header.method();
    return method != nullptr && method->decodes;
  }

  void Test(lzh::ArchiveReader& reader, const lzh::MemberHeader& header,
            const std::string& path) {
    if (!Decodable(header)) {
      Failed("Not tested", path,
             std::string("unknown method ") + header.method_id);
      return;
    }
    std::unique_ptr<lzh::MemberReader> contents = reader.OpenMember();
    DiscardSink nowhere;
    CopyContents(header, *contents, nowhere);
    if (contents->status() != lzh::Result::kOk) {
      Failed("Failed", path, lzh::ResultText(contents->status()));
      return;
    }
    MemberLine(Say::kMember, "Tested", Shown(path));
  }

  void Extract(lzh::ArchiveReader& reader, const lzh::MemberHeader& header,
               const std::string& path, const WrittenName& written_as) {
    if (!header.link_target.empty()) {
      Failed("Skipped", path, "a symbolic link is not made");
      return;
    }
    std::vector<std::string> parts = written_as.Parts();
    if (!written_as.safe) {
      Failed("Refused", path, "its path leads outside the target");
      return;
    }
    if (header.is_directory()) {
      if (keep_directories_ && FolderOf(parts, parts.size(), path) >= 0) {
        directories_[parts] = {MemberTime(header), PermissionsOf(header)};
      }
      return;
    }
    if (!Decodable(header)) {
      Failed("Skipped", path,
             std::string("unknown method ") + header.method_id);
      return;
    }
    if (!keep_directories_) parts.erase(parts.begin(), parts.end() - 1);
    int folder = FolderOf(parts, parts.size() - 1, path);
    if (folder < 0) return;
    // Made new where nothing is in the way: one step for most members. A
    // new file, as a replacement, takes its name only once it is whole, so
    // a kill (a closed terminal) in the middle of a large member leaves
    // no part of it under the member's name.
    const char* name = parts.back().c_str();
    int handle = dos::BeginNewInFolder(folder, name);
    bool replacing = handle == -dos::kFileExists;
    if (replacing) {
      dos::EntryLook existing;
      if (dos::LookInFolder(folder, name, &existing) == 0) {
        if (existing.link) {
          Failed("Refused", path, "a symbolic link is in the way");
          return;
        }
        if (dos::IsFileOpenAs(folder, name, archive_handle_)) {
          Failed("Refused", path, "it is the archive being read");
          return;
        }
        if (!MayReplace(existing, header, path)) return;
        if (existing.attribute & dos::kAttrReadOnly) {
          Failed("Failed", path, "a read-only file is not replaced");
          return;
        }
      }
      handle = dos::BeginReplaceInFolder(folder, name);
    }
    if (handle < 0) {
      dos::EntryLook look;
      bool link = dos::LookInFolder(folder, name, &look) == 0 && look.link;
      Failed("Failed", path,
             link ? "a symbolic link is in the way" : "the file cannot be made");
      return;
    }
    if (!WriteFile(reader, header, path, handle, replacing)) return;
    if (switches_.attributes && (header.attribute & dos::kAttrReadOnly)) {
      dos::SetAttributesInFolder(folder, name, dos::kAttrReadOnly);
    }
    if (!Says(Say::kMember)) return;
    std::string written;
    for (const std::string& part : parts) {
      written += (written.empty() ? "" : "/") + part;
    }
    std::string_view as_stored =
        keep_directories_ ? std::string_view(path) : FileNamePart(path);
    MemberLine(Say::kMember, "Melted",
               written == as_stored
                   ? Shown(path)
                   : Shown(written) + " (stored as " + Shown(path) + ")");
  }

  // The folder of the first `count` parts below the target, made where
  // missing; says why not (and answers < 0).
  int FolderOf(const std::vector<std::string>& parts, size_t count,
               const std::string& path) {
    std::string failure;
    int folder = folders_.Folder(parts, count, &failure);
    if (folder < 0) Failed("Failed", path, failure);
    return folder;
  }

  // Gives the directories that members named their stored times and
  // permissions, now that everything inside them is written (a directory
  // stored without write permission could not have been filled). In
  // reverse order of their parts, so that what lies inside a directory
  // comes before it.
  void RestoreDirectories() {
    for (auto it = directories_.rbegin(); it != directories_.rend(); ++it) {
      const auto& [parts, stored] = *it;
      if (!stored.time && !stored.permissions) continue;
      std::string failure;
      int folder = folders_.Folder(parts, parts.size() - 1, &failure,
                                   MemberFolders::kExisting);
      if (folder >= 0) {
        dos::RestoreDirectoryInFolder(folder, parts.back().c_str(),
                                      stored.time, stored.permissions);
      }
    }
  }

  // Whether an existing file may be replaced by the member; says why not.
  bool MayReplace(const dos::EntryLook& existing,
                  const lzh::MemberHeader& header, const std::string& path) {
    if (existing.attribute & (dos::kAttrDirectory | dos::kAttrSystem)) {
      Failed("Failed", path, "something else than a file is in the way");
      return false;
    }
    if (switches_.no_time_check) return true;
    uint32_t file_stamp =
        static_cast<uint32_t>(existing.date) << 16 | existing.time;
    if (file_stamp > MemberStamp(header)) {
      MemberLine(Say::kHeading, "Skipped",
                 Shown(path) + " (a newer file exists)");
      return false;
    }
    if (replace_all_) return true;
    switch (AskToReplace(Shown(path))) {
      case Answer::kYes:
        return true;
      case Answer::kAll:
        replace_all_ = true;
        return true;
      case Answer::kNo:
        MemberLine(Say::kHeading, "Skipped", Shown(path));
        return false;
      case Answer::kNone:
        Failed("Skipped", path, "exists (no answer to replace it)");
        return false;
    }
    return false;
  }

  // The permission bits the member is given. The read-only attribute
  // comes back only with the a switch: without it a member that has the
  // attribute stays writable to its owner, whatever its 50h header says
  // (packed with a, our archives store the missing write bit in both).
  std::optional<uint16_t> PermissionsOf(
      const lzh::MemberHeader& header) const {
    constexpr uint16_t kOwnerWrite = 0200;
    std::optional<uint16_t> bits = MemberPermissions(header);
    if (bits && !switches_.attributes &&
        (header.attribute & dos::kAttrReadOnly)) {
      *bits |= kOwnerWrite;
    }
    return bits;
  }

  // Unpacks into the open handle, sets the time and commits it. On a
  // failure (reported) the new file is abandoned, so nothing shows under
  // its name, or the file that was there stays as it was.
  bool WriteFile(lzh::ArchiveReader& reader, const lzh::MemberHeader& header,
                 const std::string& path, int handle, bool replacing) {
    std::unique_ptr<lzh::MemberReader> contents = reader.OpenMember();
    DosFileSink out(handle, 0);  // a file just made
    bool written = CopyContents(header, *contents, out) && out.Flush();
    const char* failure = nullptr;
    if (contents->status() != lzh::Result::kOk) {
      failure = lzh::ResultText(contents->status());
    } else if (!written) {
      failure = "cannot be written (disk full?)";
    }
    if (failure == nullptr) {
      if (std::optional<uint16_t> bits = PermissionsOf(header)) {
        dos::SetFilePermissions(handle, *bits);
      }
      if (std::optional<int64_t> time = MemberTime(header)) {
        dos::SetFileUnixTime(handle, *time);
      }
      // A new file is not flushed to the disk: nothing older is lost
      // when the machine stops before its blocks are there.
      int committed =
          replacing ? dos::CommitReplace(handle)
                    : dos::CommitNew(handle, dos::Flush::kWhenReplacing);
      if (committed == 0) return true;
      Failed("Failed", path,
             committed == -dos::kFileExists
                 ? "a file of its name appeared meanwhile"
                 : "cannot be written (disk full?)");
      return false;
    }
    Failed("Failed", path, failure);
    dos::AbortReplace(handle);
    return false;
  }

  const CommandLine& command_line_;
  const Switches& switches_;
  bool testing_;
  bool keep_directories_;
  MemberSelection selection_;
  WrittenNames names_;
  std::string target_;
  MemberFolders folders_;
  bool replace_all_;
  int archive_handle_ = -1;  // the archive read, never replaced
  // The directory members written, by their parts, with what they hold.
  struct Stored {
    std::optional<int64_t> time;
    std::optional<uint16_t> permissions;
  };
  std::map<std::vector<std::string>, Stored> directories_;
  int status_ = kSuccess;
};

}  // namespace

int ExtractMembers(const CommandLine& command_line) {
  return Extractor(command_line).Run();
}

}  // namespace lha
