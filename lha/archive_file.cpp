#include "lha/archive_file.h"

#include "lha/exit_status.h"
#include "lha/member_path.h"
#include "lha/output.h"
#include "lha/shift_jis_text.h"
#include "lzh/archive_reader.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"

namespace lha {
namespace {

bool LastPartHasDot(std::string_view path) {
  bool dot = false;
  ForEachCharacter(path, [&](std::string_view c) {
    if (c == "\\" || c == "/" || c == ":") {
      dot = false;
    } else if (c == ".") {
      dot = true;
    }
  });
  return dot;
}

}  // namespace

ArchiveName ArchiveNameOf(const CommandLine& command_line) {
  ArchiveName name{command_line.archive, Shown(command_line.archive_as_given)};
  if (!name.path.empty() && !LastPartHasDot(name.path) &&
      dos::GetAttributes(name.path.c_str()) < 0) {
    name.path += ".LZH";
    name.shown += ".LZH";
  }
  return name;
}

std::string OpenArchive(const ArchiveName& archive,
                        std::unique_ptr<DosFileSource>* out) {
  const std::string& path = archive.path;
  auto Named = [&](const char* what) { return archive.shown + ": " + what; };
  int attribute = dos::GetAttributes(path.c_str());
  if (attribute >= 0 && (attribute & dos::kAttrDirectory)) {
    return Named("is a directory, not an archive");
  }
  int handle = dos::Open(path.c_str(), dos::kReadOnly);
  if (handle == -dos::kFileNotFound || handle == -dos::kPathNotFound ||
      handle == -dos::kInvalidDrive) {
    return Named("archive not found");
  }
  if (handle < 0) return Named("cannot open the archive");
  *out = std::make_unique<DosFileSource>(handle);
  if ((*out)->Failed()) return Named("cannot read the archive");
  return "";
}

int ForEachMember(
    const ArchiveName& archive, DosFileSource& source,
    const std::function<void(lzh::ArchiveReader&, const lzh::MemberHeader&,
                             const std::string&)>& visit,
    size_t* members) {
  lzh::ArchiveReader reader(source);
  lzh::MemberHeader header;
  *members = 0;
  while (reader.Next(&header)) {
    ++*members;
    visit(reader, header, MemberPathText(header));
  }
  if (reader.result() == lzh::Result::kOk) return kSuccess;
  if (reader.result() == lzh::Result::kNotArchive && *members == 0) {
    Print(Say::kError, "lha: " + archive.shown + ": not an LZH archive\n");
    return kFailed;
  }
  Print(Say::kError, "lha: " + archive.shown + ": the archive is damaged (" +
                         lzh::ResultText(reader.result()) + ")\n");
  return *members == 0 ? kFailed : kSomeFailed;
}

std::string ReadArchiveContents(const ArchiveName& archive,
                                ArchiveContents* out) {
  const std::string& path = archive.path;
  auto Named = [&](const char* what) { return archive.shown + ": " + what; };
  *out = ArchiveContents();
  if (dos::GetAttributes(path.c_str()) < 0) return "";
  std::string error = OpenArchive(archive, &out->source);
  if (!error.empty()) return error;
  out->exists = true;
  DosFileSource& source = *out->source;
  uint8_t first = 0;
  if (source.Size() == 0 ||
      (source.Size() == 1 && source.Read(&first, 1) == 1 && first == 0)) {
    return "";
  }
  source.Seek(0);
  lzh::ArchiveReader reader(source);
  lzh::MemberHeader header;
  while (reader.Next(&header)) out->members.push_back(header);
  switch (reader.result()) {
    case lzh::Result::kOk:
      break;
    case lzh::Result::kNotArchive:
      return Named("not an LZH archive");
    case lzh::Result::kIoError:
      return Named("cannot read the archive");
    default:
      return Named("the archive is damaged (") +
             lzh::ResultText(reader.result()) + "); it is left unchanged";
  }
  if (!out->members.empty() && out->members[0].header_offset != 0) {
    return Named("a self-extracting archive is not changed");
  }
  return "";
}

}  // namespace lha
