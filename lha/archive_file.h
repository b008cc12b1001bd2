// The archive file of a command: finding it, opening it, reading its
// member headers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lha/command_line.h"
#include "lha/dos_stream.h"
#include "lzh/archive_reader.h"
#include "lzh/header.h"

namespace lha {

// The archive a command names: the path as given, or with ".LZH" added
// when its last part has no extension and nothing of that name exists.
struct ArchiveName {
  std::string path;   // DOS path
  std::string shown;  // as the user wrote it, ready to be shown
};
ArchiveName ArchiveNameOf(const CommandLine& command_line);

// Opens the archive for reading; reports why it cannot (not found, cannot
// be read) and answers nullptr then.
std::unique_ptr<DosFileSource> OpenArchive(const ArchiveName& archive);

// Reads the members in order, calling visit(reader, header, path) for
// each (path as MemberPathText gives it); *members counts them. Reports a
// file that is no archive (kFailed) and damage (kSomeFailed once members
// were read, else kFailed); answers kSuccess otherwise.
int ForEachMember(
    const ArchiveName& archive, DosFileSource& source,
    const std::function<void(lzh::ArchiveReader&, const lzh::MemberHeader&,
                             const std::string&)>& visit,
    size_t* members);

// An archive about to be rewritten, with every member header read.
struct ArchiveContents {
  bool exists = false;
  std::unique_ptr<DosFileSource> source;
  std::vector<lzh::MemberHeader> members;
};

// Reads every header of the archive at `path`. A missing file, an empty
// one and a lone end mark are an archive without members (exists tells
// which). Reports and answers false when it is not an archive, damaged (a
// member cut short, a bad header), a self-extracting archive (which lha
// does not rewrite) or cannot be read.
bool ReadArchiveContents(const ArchiveName& archive, ArchiveContents* out);

// Rewriting the archive: its new form is written beside it and takes its
// place only once complete, so a failure leaves the old one as it was.
// BeginRewrite answers the handle to write it through (dos::BeginReplace),
// or reports that the archive cannot be made (`exists`: rewritten, else
// created) and answers < 0. EndRewrite puts it in place when `written`,
// else abandons it; false, reported, when it is not in place.
int BeginRewrite(const ArchiveName& archive, bool exists);
bool EndRewrite(const ArchiveName& archive, int handle, bool written);

}  // namespace lha
