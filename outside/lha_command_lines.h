// Every command line the shell gives the archiver, in one place: the
// packing, unpacking, extracting and deleting commands as LHA argument
// vectors for RunLha, the comment list's import and export as lines for
// RunQuietly. The shell builds its lines with these, and the archiver's
// own tests run exactly these lines, so the two cannot drift apart.
//
//   use                    arguments after the program "LHA "
//   pack marked files      a|m|u|f  LhaSwitchesMarked  archive  @response
//   pack a directory       a|m|u|f  LhaSwitchesAll  archive  DIR\ ;
//                          with DIR_PACK  archive  PARENT\  name
//   unpack whole archives  e  -x1m1a1 | -m1a1  archive  TARGET\ ;
//   extract members        e  -px1m1a1 | -px0m1a1  archive  TARGET\ ;
//                          then @response or one member path
//   delete members         d  -p  archive  " "  @response | member
//   import the comments    x -pcn2 archive WORK\ _FILES_A.ZAV
//   export the comments    a -cn2 archive WORK\_FILES_A.ZAV > NUL
//
// Response files hold one name a line (CR LF); "@" is followed by the
// file's path at once. Every pointer in an LhaArgs is the caller's, or one
// of the constant texts here, and must live while the vector is used.
#pragma once

#include <string>

#include "outside/run_program.h"

namespace zav {

inline constexpr const char* kLhaProgram = "LHA ";
inline constexpr const char* kCommentListName = "_FILES_A.ZAV";

// LhaSwitchesAll and LhaSwitchesMarked for a header level H_LEV ('0' to
// '2'): "-xr2a1h2z2" and "-a1h2z2" with that digit after the "h".
inline std::string LhaSwitchesAllFor(char level) {
  std::string switches = "-xr2a1h2z2";
  switches[7] = level;
  return switches;
}
inline std::string LhaSwitchesMarkedFor(char level) {
  return "-" + LhaSwitchesAllFor(level).substr(4);
}

// `letter` is "a", "m", "u" or "f"; `switches` LhaSwitchesMarked;
// `response` "@" and the response file's path.
inline LhaArgs LhaPackMarked(const char* letter, const char* switches,
                             const char* archive, const char* response) {
  return {{kLhaProgram, letter, switches, archive, response, nullptr,
           nullptr}};
}

// `switches` LhaSwitchesAll; the directory ending in "\", or (name not
// nullptr) its parent ending in "\" and the directory's name.
inline LhaArgs LhaPackDirectory(const char* letter, const char* switches,
                                const char* archive, const char* directory,
                                const char* name) {
  return {{kLhaProgram, letter, switches, archive, directory, name, nullptr}};
}

// The target ends in "\".
inline LhaArgs LhaUnpack(bool with_directories, const char* archive,
                         const char* target) {
  return {{kLhaProgram, "e", with_directories ? "-x1m1a1" : "-m1a1", archive,
           target, nullptr, nullptr}};
}

// `members` is "@" and a response file's path, or one member's path.
inline LhaArgs LhaExtractMembers(bool with_directories, const char* archive,
                                 const char* target, const char* members) {
  return {{kLhaProgram, "e", with_directories ? "-px1m1a1" : "-px0m1a1",
           archive, target, members, nullptr}};
}

inline LhaArgs LhaDeleteMembers(const char* archive, const char* members) {
  return {{kLhaProgram, "d", "-p", archive, " ", members, nullptr}};
}

// `work_dir` is WorkDir (ending in "\"). The import extracts the comment
// list into it; the export stores it at the archive's root, quietly.
inline std::string LhaImportCommentsLine(const char* archive,
                                         const char* work_dir) {
  return std::string(kLhaProgram) + "x -pcn2 " + archive + " " + work_dir +
         " " + kCommentListName;
}

inline std::string LhaExportCommentsLine(const char* archive,
                                         const char* work_dir) {
  return std::string(kLhaProgram) + "a -cn2 " + archive + " " + work_dir +
         kCommentListName + " > NUL ";
}

}  // namespace zav
