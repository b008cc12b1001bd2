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

// Reports what is wrong with the archive: "lha: NAME: what".
void SayOf(const ArchiveName& archive, std::string_view what) {
  Print(Say::kError, "lha: " + archive.shown + ": " + std::string(what) + "\n");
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

std::unique_ptr<DosFileSource> OpenArchive(const ArchiveName& archive) {
  const std::string& path = archive.path;
  int attribute = dos::GetAttributes(path.c_str());
  if (attribute >= 0 && (attribute & dos::kAttrDirectory)) {
    SayOf(archive, "is a directory, not an archive");
    return nullptr;
  }
  int handle = dos::Open(path.c_str(), dos::kReadOnly);
  if (handle == -dos::kFileNotFound || handle == -dos::kPathNotFound ||
      handle == -dos::kInvalidDrive) {
    SayOf(archive, "archive not found");
    return nullptr;
  }
  if (handle < 0) {
    SayOf(archive, "cannot open the archive");
    return nullptr;
  }
  auto source = std::make_unique<DosFileSource>(handle);
  if (source->Failed()) {
    SayOf(archive, "cannot read the archive");
    return nullptr;
  }
  return source;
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
    SayOf(archive, "not an LZH archive");
    return kFailed;
  }
  SayOf(archive, std::string("the archive is damaged (") +
                     lzh::ResultText(reader.result()) + ")");
  return *members == 0 ? kFailed : kSomeFailed;
}

bool ReadArchiveContents(const ArchiveName& archive, ArchiveContents* out) {
  *out = ArchiveContents();
  if (dos::GetAttributes(archive.path.c_str()) < 0) return true;
  out->source = OpenArchive(archive);
  if (!out->source) return false;
  out->exists = true;
  DosFileSource& source = *out->source;
  uint8_t first = 0;
  if (source.Size() == 0 ||
      (source.Size() == 1 && source.Read(&first, 1) == 1 && first == 0)) {
    return true;
  }
  source.Seek(0);
  lzh::ArchiveReader reader(source);
  lzh::MemberHeader header;
  while (reader.Next(&header)) out->members.push_back(header);
  switch (reader.result()) {
    case lzh::Result::kOk:
      break;
    case lzh::Result::kNotArchive:
      SayOf(archive, "not an LZH archive");
      return false;
    case lzh::Result::kIoError:
      SayOf(archive, "cannot read the archive");
      return false;
    default:
      SayOf(archive, std::string("the archive is damaged (") +
                         lzh::ResultText(reader.result()) +
                         "); it is left unchanged");
      return false;
  }
  if (!out->members.empty() && out->members[0].header_offset != 0) {
    SayOf(archive, "a self-extracting archive is not changed");
    return false;
  }
  return true;
}

int BeginRewrite(const ArchiveName& archive, bool exists) {
  int handle = dos::BeginReplace(archive.path.c_str());
  if (handle < 0) {
    SayOf(archive,
          exists ? "cannot rewrite the archive" : "cannot create the archive");
  }
  return handle;
}

bool EndRewrite(const ArchiveName& archive, int handle, bool written) {
  if (written && dos::CommitReplace(handle) == 0) return true;
  if (!written) dos::AbortReplace(handle);
  SayOf(archive, "cannot write the archive (disk full?); it is left as it was");
  return false;
}

}  // namespace lha
