/*
 * Turns the names of a pack command into a list of source files by searching the DOS drives.
 * CollectSources hands each name to one Collector, which splits it, works out the stored prefix
 * and then looks up a single entry or walks a folder. Files pass through AddFile and empty
 * directories through AddDirectory; both end in Add, which drops the archive, repeats and clashing
 * stored names. DOS paths serve for searching, host paths for telling files apart.
 */
#include "lha/source_files.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "lha/member_match.h"
#include "lha/member_path.h"
#include "lha/output.h"
#include "lha/shift_jis_text.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/sjis.h"

namespace lha {
namespace {

constexpr std::string_view kEverything = "*.*";

bool IsSeparator(std::string_view c) { return c == "\\" || c == "/"; }

// Empty parts are dropped, so "/a//b/" gives "a" and "b".
std::vector<std::string> HostParts(const std::string& host_path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= host_path.size()) {
    size_t slash = host_path.find('/', start);
    if (slash == std::string::npos) slash = host_path.size();
    if (slash > start) parts.push_back(host_path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// A name split into its directory (ending in a separator, or "A:", or
// empty), its last part, and the directory parts that are stored.
struct NameParts {
  std::string directory;
  std::string last;
  std::vector<std::string> stored;
};

// "T:\WORK\SRC\..\OTHER.TXT" gives the directory "T:\WORK\SRC\..\", the last part "OTHER.TXT" and
// the stored parts {"WORK"}: SRC is pushed, then popped by "..". A ".." with nothing left to undo
// is dropped, so stored paths do not climb.
NameParts SplitName(std::string_view name) {
  NameParts out;
  size_t cut = name.size() >= 2 && name[1] == ':' ? 2 : 0;
  size_t at = 0;
  std::string part;
  auto end_part = [&]() {
    if (part == "..") {
      if (!out.stored.empty()) out.stored.pop_back();
    } else if (!part.empty() && part != ".") {
      out.stored.push_back(part);
    }
    part.clear();
  };
  ForEachCharacter(name, [&](std::string_view c) {
    at += c.size();
    // The two bytes of a drive lie at or below the initial cut and are skipped, which keeps "T:"
    // out of the stored parts.
    if (at <= cut) return;
    if (IsSeparator(c)) {
      cut = at;
      end_part();
    } else {
      part.append(c);
    }
  });
  out.directory = std::string(name.substr(0, cut));
  out.last = std::string(name.substr(cut));
  return out;
}

class Collector {
 public:
  Collector(const CommandLine& command_line, std::string archive_host_path,
            SourceProblems* problems)
      : switches_(command_line.switches),
        keep_directories_(command_line.switches.directories.value_or(false)),
        search_attributes_(switches_.attributes ? dos::kAttrHidden : 0),
        archive_host_path_(std::move(archive_host_path)),
        problems_(problems) {}

  // A name relative to `base` ("" when it is absolute or there is none).
  void AddName(const std::string& base, std::string_view name) {
    NameParts parts = SplitName(name);
    std::string folder = base + parts.directory;
    std::string folder_host = FolderHostPath(folder);
    std::string prefix = StoredPrefix(folder_host, parts.stored);
    // The name means a folder itself, so all its files are wanted. A final dot part gets a
    // separator because Walk puts the folder directly before each entry name.
    if (parts.last.empty() || parts.last == "." || parts.last == "..") {
      if (!parts.last.empty()) {
        folder += parts.last + "\\";
        folder_host = FolderHostPath(folder);
      }
      if (!FolderExists(folder)) return Missing(name);
      Walk(folder, folder_host, prefix, kEverything);
      return;
    }
    if (HasWildcards(parts.last)) {
      // The count, not the size of files_, tells whether this name matched: files that Add drops
      // as repeats still count, so a second name for them is not reported missing.
      size_t before = found_count_;
      Walk(folder, folder_host, prefix, parts.last);
      if (found_count_ == before) Missing(name);
      return;
    }
    std::string path = folder + parts.last;
    dos::FindData data;
    // Asking for hidden files and directories here lets an exact name find either, whatever the a
    // switch says.
    if (dos::FindFirst(path.c_str(), dos::kAttrHidden | dos::kAttrDirectory,
                       &data) != 0) {
      return Missing(name);
    }
    ++found_count_;
    std::string host_name;
    dos::FindHostName(data, &host_name);
    std::string host = HostPathIn(folder_host, host_name);
    std::string stored = sjis::StoredName(host_name, data.name);
    // "SRC" with base "T:\WORK\" walks "T:\WORK\SRC\" with prefix "SRC/". Links are not tested
    // here, so a linked directory is entered when it is named, though Walk passes over those it
    // meets.
    if (data.attribute & dos::kAttrDirectory) {
      Walk(path + "\\", host, prefix + stored + "/", kEverything);
    } else {
      AddFile(path, host, data, prefix + stored);
    }
  }

  // Moves the list out, so it must be the last call: stored_ keeps indices into files_.
  std::vector<SourceFile> Take() { return std::move(files_); }

 private:
  // The host path of `folder` (a DOS path ending in a separator, or ""
  // for the current directory).
  static std::string FolderHostPath(const std::string& folder) {
    std::string host;
    dos::HostPath(folder.empty() ? "." : folder.c_str(), &host);
    return host;
  }
  // The host path of the entry `host_name` found in the folder at
  // `folder_host` ("" when the folder could not be resolved).
  static std::string HostPathIn(const std::string& folder_host,
                                const std::string& host_name) {
    // An entry without a host path cannot be told from others; Add drops it on seeing the empty
    // string.
    if (folder_host.empty() || host_name.empty()) return "";
    return folder_host + (folder_host.back() == '/' ? "" : "/") + host_name;
  }

  void Missing(std::string_view name) {
    problems_->missing.push_back(Shown(name) + ": no such file");
  }

  static bool FolderExists(const std::string& folder) {
    if (folder.empty()) return true;
    dos::FindData data;
    int found = dos::FindFirst((folder + std::string(kEverything)).c_str(),
                               dos::kAttrHidden | dos::kAttrDirectory, &data);
    // A folder without entries ends the search with kNoMoreFiles but still exists; other errors
    // count as a missing folder.
    return found == 0 || found == -dos::kNoMoreFiles;
  }

  // The stored directory of a name's own parts (ending in "/" unless
  // empty), with the long names of the directories they reach in the
  // folder at `folder_host`.
  static std::string StoredPrefix(const std::string& folder_host,
                                  const std::vector<std::string>& stored) {
    if (stored.empty()) return "";
    std::vector<std::string> host_parts = HostParts(folder_host);
    std::string prefix;
    size_t n = stored.size();
    for (size_t i = 0; i < n; ++i) {
      // The parts are lined up from the end of the host path. For stored parts {"SRC", "LIBRAR~1"}
      // and a host path ending in "SRC/Library Files", the prefix becomes "SRC/Library Files/".
      // When the host path has fewer parts than the name, the typed parts are used.
      prefix +=
          host_parts.size() >= n
              ? sjis::StoredName(host_parts[host_parts.size() - n + i], stored[i])
              : stored[i];
      prefix += '/';
    }
    return prefix;
  }

  // The files of `folder` (at `folder_host`) matching `pattern`, then with
  // recursion those of its directories. A folder's directories are listed
  // before any is entered: a search stays available only for a while. With
  // recursion and "*.*" one search of the folder finds both.
  void Walk(const std::string& folder, const std::string& folder_host,
            const std::string& prefix, std::string_view pattern) {
    bool anything = false;
    bool one_search = switches_.recursion != 0 && pattern == kEverything;
    dos::FindData data;
    std::string host_name;
    // Reads the current entry from data, so it must run before the next FindNext overwrites it.
    auto add_file = [&]() {
      anything = true;
      ++found_count_;
      dos::FindHostName(data, &host_name);
      AddFile(folder + data.name, HostPathIn(folder_host, host_name), data,
              prefix + sjis::StoredName(host_name, data.name));
    };
    std::string search = folder + std::string(pattern);
    if (!one_search) {
      for (int r = dos::FindFirst(search.c_str(), search_attributes_, &data);
           r == 0; r = dos::FindNext(&data)) {
        add_file();
      }
      if (switches_.recursion == 0) return;
      search = folder + std::string(kEverything);
    }
    struct Directory {
      std::string dos_name, host_path, stored_name;
    };
    std::vector<Directory> directories;
    for (int r = dos::FindFirst(
             search.c_str(), search_attributes_ | dos::kAttrDirectory, &data);
         r == 0; r = dos::FindNext(&data)) {
      std::string_view name = data.name;
      if (name == "." || name == "..") continue;
      anything = true;
      if (!(data.attribute & dos::kAttrDirectory)) {
        if (one_search) add_file();
      } else if (!(dos::FindEntryFlags(data) &
                   (dos::kFindLink | dos::kFindOtherFileSystem))) {
        dos::FindHostName(data, &host_name);
        directories.push_back({data.name, HostPathIn(folder_host, host_name),
                               sjis::StoredName(host_name, name)});
      }
    }
    for (const Directory& directory : directories) {
      Walk(folder + directory.dos_name + "\\", directory.host_path,
           prefix + directory.stored_name + "/", pattern);
    }
    // An empty prefix means the walk started here without a directory name to store. Otherwise the
    // final "/" is cut off, as member paths carry none.
    if (!anything && switches_.recursion == 2 && pattern == kEverything &&
        !prefix.empty()) {
      AddDirectory(folder, folder_host, prefix.substr(0, prefix.size() - 1));
    }
  }

  void AddFile(const std::string& path, const std::string& host,
               const dos::FindData& data, const std::string& stored) {
    SourceFile file;
    file.dos_path = path;
    file.host_path = host;
    // Without x, "A/X.TXT" and "B/X.TXT" both become "X.TXT"; Add settles such clashes.
    file.member_path =
        keep_directories_ ? stored : std::string(FileNamePart(stored));
    file.attribute = data.attribute;
    TakeStamps(data, &file);
    Add(std::move(file));
  }

  void AddDirectory(const std::string& folder, const std::string& folder_host,
                    const std::string& stored) {
    if (!keep_directories_) return;
    dos::FindData data;
    // Without its final separator the path finds the directory's own entry, which supplies the
    // stamps, instead of what is inside it.
    std::string path = folder.substr(0, folder.size() - 1);
    if (dos::FindFirst(path.c_str(), dos::kAttrHidden | dos::kAttrDirectory,
                       &data) != 0) {
      return;
    }
    SourceFile entry;
    entry.dos_path = path;
    entry.host_path = folder_host;
    entry.member_path = stored;
    entry.attribute = dos::kAttrDirectory;
    TakeStamps(data, &entry);
    entry.directory = true;
    Add(std::move(entry));
  }

  static void TakeStamps(const dos::FindData& data, SourceFile* file) {
    // With the date in the high half, a later stamp is also the larger number.
    file->stamp = static_cast<uint32_t>(data.date) << 16 | data.time;
    int64_t seconds = 0;
    uint16_t permissions = 0;
    if (dos::FindEntryUnixStatus(data, &seconds, &permissions) == 0) {
      file->modified = seconds;
      file->permissions = permissions;
    }
  }

  // The order of the tests matters. The host path is checked before the stored name, so one file
  // named twice is dropped silently and not reported as a clash with itself. Stored names are
  // compared with ASCII case ignored; the first file keeps the name.
  void Add(SourceFile file) {
    if (file.host_path.empty()) return;
    if (file.host_path == archive_host_path_) return;
    if (!hosts_.insert(file.host_path).second) return;
    // files_.size() is the index this file gets from the push_back below, so the two must stay in
    // step.
    auto [at, added] =
        stored_.emplace(UpperAscii(file.member_path), files_.size());
    if (!added) {
      problems_->clashes.push_back(Shown(file.dos_path) + ": left out, " +
                                   Shown(files_[at->second].dos_path) +
                                   " has the same name in the archive");
      return;
    }
    files_.push_back(std::move(file));
  }

  // A reference into the command line, which must outlive the collector. It is declared before
  // search_attributes_, whose initialiser reads it.
  const Switches& switches_;
  bool keep_directories_;
  uint8_t search_attributes_;
  std::string archive_host_path_;
  SourceProblems* problems_;
  size_t found_count_ = 0;
  std::vector<SourceFile> files_;
  std::unordered_set<std::string> hosts_;
  std::unordered_map<std::string, size_t> stored_;
};

}  // namespace

std::vector<SourceFile> CollectSources(const CommandLine& command_line,
                                       const std::string& archive_host_path,
                                       SourceProblems* problems) {
  Collector collector(command_line, archive_host_path, problems);
  const std::string& base = command_line.directory;
  // An empty name makes AddName walk the base directory with "*.*". The base is joined to names as
  // it stands, so it must end in a separator unless it is empty.
  if (command_line.names.empty()) collector.AddName(base, "");
  for (const std::string& name : command_line.names) {
    bool absolute = (name.size() >= 2 && name[1] == ':') ||
                    (!name.empty() && (name[0] == '\\' || name[0] == '/'));
    collector.AddName(absolute ? "" : base, name);
  }
  return collector.Take();
}

}  // namespace lha
