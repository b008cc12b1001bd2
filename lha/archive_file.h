// The archive file of a command: finding it, opening it, reading its
// member headers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lha/command_line.h"
#include "lha/dos_stream.h"
#include "lzh/header.h"

namespace lha {

// The archive a command names: the path as given, or with ".LZH" added
// when its last part has no extension and nothing of that name exists.
struct ArchiveName {
  std::string path;   // DOS path
  std::string shown;  // as the user wrote it, ready to be shown
};
ArchiveName ArchiveNameOf(const CommandLine& command_line);

// Opens the archive for reading. "" or the message: not found, cannot be
// read.
std::string OpenArchive(const ArchiveName& archive,
                        std::unique_ptr<DosFileSource>* out);

// An archive about to be rewritten, with every member header read.
struct ArchiveContents {
  bool exists = false;
  std::unique_ptr<DosFileSource> source;
  std::vector<lzh::MemberHeader> members;
};

// Reads every header of the archive at `path`. A missing file, an empty
// one and a lone end mark are an archive without members (exists tells
// which). "" or the message: not an archive, damaged (a member cut short,
// a bad header), a self-extracting archive (which lha does not rewrite),
// cannot be read.
std::string ReadArchiveContents(const ArchiveName& archive,
                                ArchiveContents* out);

}  // namespace lha
