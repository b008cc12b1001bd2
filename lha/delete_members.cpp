#include "lha/delete_members.h"

#include "lha/archive_file.h"
#include "lha/dos_stream.h"
#include "lha/exit_status.h"
#include "lha/member_path.h"
#include "lha/member_selection.h"
#include "lha/output.h"
#include "lzh/archive_writer.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"

namespace lha {
namespace {

// Writes the kept members into a new archive and puts it in place.
bool RewriteWithout(const ArchiveName& archive, ArchiveContents& contents,
                    const std::vector<bool>& deleted) {
  int handle = BeginRewrite(archive, true);
  if (handle < 0) return false;
  DosFileSink sink(handle);
  lzh::ArchiveWriter writer(sink);
  bool ok = true;
  for (size_t i = 0; ok && i < contents.members.size(); ++i) {
    if (deleted[i]) continue;
    ok = writer.CopyMember(*contents.source, contents.members[i]) ==
         lzh::Result::kOk;
  }
  ok = ok && writer.Finish() == lzh::Result::kOk && sink.Flush();
  return EndRewrite(archive, handle, ok);
}

}  // namespace

int DeleteMembers(const CommandLine& command_line) {
  if (command_line.names.empty()) {
    Print(Say::kError, "lha: no members named; nothing deleted\n");
    return kFailed;
  }
  ArchiveName archive = ArchiveNameOf(command_line);
  ArchiveContents contents;
  if (!ReadArchiveContents(archive, &contents)) return kFailed;
  if (!contents.exists) {
    Print(Say::kError, "lha: " + archive.shown + ": archive not found\n");
    return kFailed;
  }
  MemberSelection selection(command_line.names,
                            command_line.switches.full_paths);
  std::vector<bool> deleted(contents.members.size(), false);
  size_t count = 0;
  for (size_t i = 0; i < contents.members.size(); ++i) {
    deleted[i] = selection.Selects(MemberPathText(contents.members[i]));
    if (deleted[i]) ++count;
  }
  int status = selection.ReportUnmatched() ? kSomeFailed : kSuccess;
  if (count == 0) {
    Print(Say::kError,
          "lha: nothing deleted; " + archive.shown + " is left as it was\n");
    return status;
  }
  Print(Say::kHeading, "Deleting from archive " + archive.shown + "\n");
  if (count == contents.members.size()) {
    contents.source.reset();
    if (dos::Delete(archive.path.c_str()) != 0) {
      Print(Say::kError, "lha: " + archive.shown +
                             ": no members would be left, and the archive "
                             "cannot be deleted\n");
      return kFailed;
    }
  } else if (!RewriteWithout(archive, contents, deleted)) {
    return kFailed;
  }
  for (size_t i = 0; i < contents.members.size(); ++i) {
    if (deleted[i]) {
      MemberLine(Say::kMember, "Deleted",
                 Shown(MemberPathText(contents.members[i])));
    }
  }
  if (count == contents.members.size()) {
    Print(Say::kHeading, "  No members left: the archive is deleted\n");
  }
  return status;
}

}  // namespace lha
