#include "platform/msdos/dos_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <functional>
#include <optional>

#include "platform/msdos/console.h"
#include "platform/msdos/dos_time.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/entry_info.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/file_handles.h"
#include "platform/msdos/files.h"
#include "platform/msdos/folder_entry.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/resolve.h"
#include "platform/msdos/wildcard.h"
#include "platform/pc98/display.h"
#include "platform/sjis.h"

namespace dos::host {
namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr char kEndOfFile = 0x1A;

using Output = std::function<void(std::string_view)>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameWord(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(word[i])) != upper[i])
      return false;
  return true;
}

// --- COPY ------------------------------------------------------------

bool NamesDirectory(const std::string& path) {
  if (path.empty() || path.back() == '\\' || path.back() == ':') return true;
  int attributes = GetAttributes(path.c_str());
  return attributes >= 0 && (attributes & kAttrDirectory) != 0;
}

// The directory part of a DOS path, its last backslash (or the colon of a
// drive) included: "A:\DOC\" of "A:\DOC\*.TXT", "" of "README.TXT".
std::string DirectoryPart(const std::string& path) {
  size_t cut = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (sjis::IsLeadByte(static_cast<uint8_t>(path[i]))) {
      ++i;
      continue;
    }
    if (path[i] == '\\' || path[i] == ':') cut = i + 1;
  }
  return path.substr(0, cut);
}

// The host's record of the file a resolved path names, through links;
// false when it names none.
bool StatThrough(const HostEntry& entry, struct stat* st) {
  if (!entry.exists) return false;
  if (entry.seen && !S_ISLNK(entry.st.st_mode)) {
    *st = entry.st;
    return true;
  }
  return stat(entry.path.c_str(), st) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The permission bits of a new copy (less the umask): readable and
// writable, with the source's execute bits (a script copied stays one),
// but open to the group and to others only where the source lets them read
// it: a file only its owner may read (a key, a mail folder) stays so.
uint16_t NewCopyBits(mode_t source) {
  mode_t bits = 0666 | (source & 0111);
  if ((source & S_IRGRP) == 0) bits &= ~S_IRWXG;
  if ((source & S_IROTH) == 0) bits &= ~S_IRWXO;
  return static_cast<uint16_t>(bits);
}

// Copies one file; "" or the message that says why not. The copy is made
// in the destination's folder, never through a link standing under its
// name there (that is refused as a file that may not be written). A new
// file gets NewCopyBits; a replaced one keeps its own mode. Each path is
// looked up once: `found`, when given, is the look-up that found the
// source.
std::string CopyFile(const std::string& from, const HostEntry* found,
                     const std::string& to) {
  static constexpr char kOntoItself[] = "File cannot be copied onto itself";
  HostEntry target;
  bool resolved = Resolve(to, &target) == 0;
  struct stat existing, source;
  bool replacing = resolved && StatThrough(target, &existing);
  int in = found != nullptr ? OpenToRead(*found, &source)
                            : OpenToRead(from.c_str(), &source);
  if (in < 0) {
    HostEntry named;
    if (replacing && found == nullptr && Resolve(from, &named) == 0)
      found = &named;
    if (replacing && found != nullptr && StatThrough(*found, &source) &&
        SameFile(source, existing))
      return kOntoItself;
    return in == -kAccessDenied ? "Access denied" : "File not found";
  }
  if (replacing && SameFile(source, existing)) {
    Close(in);
    return kOntoItself;
  }
  FolderEntry entry;
  int out = !resolved ? -kPathNotFound : OpenEntryKept(target, &entry);
  if (out == 0) out = BeginReplaceEntry(entry);
  if (out < 0) {
    Close(in);
    return out == -kAccessDenied ? "Access denied" : "Invalid path";
  }
  if (!replacing) SetFilePermissions(out, NewCopyBits(source.st_mode));
  // A copy of more than a chunk takes its time: the screen shows what the
  // program wrote before it (the progress line naming the file) first. A
  // smaller one is shown by the program's next key poll, as before.
  if (source.st_size > static_cast<off_t>(kChunk)) pc98::Flush();
  // One buffer for every file: filling a fresh one would cost a small file
  // more than copying it. The source is read to its end on the host (a
  // DOS read that stops short at an error would look like the end).
  static std::string buffer(kChunk, '\0');
  int source_fd = HostDescriptor(in);
  bool written = true, read_whole = false, blocking = false;
  while (written && !read_whole) {
    ssize_t got = read(source_fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN && !blocking) {
      blocking = true;  // opened non-blocking (OpenToRead)
      if (fcntl(source_fd, F_SETFL, O_RDONLY) == 0) continue;
    }
    if (got < 0) break;
    read_whole = got == 0;
    written = read_whole ||
              Write(out, buffer.data(), static_cast<size_t>(got)) == got;
  }
  uint16_t time = 0, date = 0;
  ToDosStamp(source.st_mtime, &time, &date);
  SetFileTime(out, time, date);
  Close(in);
  if (!written || !read_whole) {
    AbortReplace(out);
    return written ? "Read fault" : "Insufficient disk space";
  }
  if (CommitReplace(out, Flush::kWhenReplacing) != 0)
    return "Insufficient disk space";
  return "";
}

struct Source {
  std::string name;       // its DOS name
  std::string copy_name;  // the name a copy in a directory gets
  // The look-up that found it, for a source naming one file: the copy
  // opens what it saw instead of looking the path up again.
  std::optional<HostEntry> entry;
};

// A copy keeps the file's host name (a long name stays long) where a DOS
// path can spell it; otherwise it is made under the DOS name.
std::string CopyName(const std::string& host_name, const std::string& dos_name) {
  bool spelled = true;
  std::string name = sjis::FromUtf8(host_name, &spelled);
  for (size_t i = 0; spelled && i < name.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(name[i]);
    if (sjis::IsLeadByte(b)) {
      ++i;
      continue;
    }
    spelled = b >= 0x20 && std::string_view("\\/:*?").find(static_cast<char>(b)) ==
                               std::string_view::npos;
  }
  return spelled && name != "." && name != ".." ? name : dos_name;
}

std::string CopyName(const FindData& found) {
  std::string host_name;
  if (FindHostName(found, &host_name) != 0) return found.name;
  return CopyName(host_name, found.name);
}

// The one file a source without wildcards names, as find-first finds it
// for COPY (no directory, hidden or system file), looked up once. False
// (find-first then has the last word) when it names none, or is a path
// find-first reads otherwise (ending in a separator, a drive, "." or "..").
bool FindNamed(const std::string& source, Source* out) {
  std::string last = source.substr(DirectoryPart(source).size());
  if (last.empty() || last == "." || last == ".." || HasWildcards(last))
    return false;
  HostEntry entry;
  if (ResolveExisting(source, &entry) != 0 || entry.name.empty()) return false;
  EntryInfo info;
  if (!InfoOf(entry.path, entry.name, 0, &info,
              entry.seen ? &entry.st : nullptr) ||
      (info.attribute & (kAttrHidden | kAttrSystem | kAttrDirectory)) != 0)
    return false;
  out->name = DosNameIn(entry.folder, entry.name,
                        entry.folder_seen ? &entry.folder_st : nullptr);
  out->copy_name = CopyName(entry.name, out->name);
  out->entry = std::move(entry);
  return true;
}

// True when every file the source names was copied.
bool Copy(const std::vector<std::string>& words, const Output& out) {
  if (words.size() < 2) {
    out("Required parameter missing\r\n");
    return false;
  }
  const std::string& source = words[1];
  std::string destination = words.size() > 2 ? words[2] : "";
  std::vector<Source> sources;
  if (Source named; FindNamed(source, &named)) {
    sources.push_back(std::move(named));
  } else {
    FindData found;
    for (int r = FindFirst(source.c_str(), 0, &found); r == 0;
         r = FindNext(&found))
      sources.push_back({found.name, CopyName(found), std::nullopt});
  }
  if (sources.empty()) {
    out("File not found - " + source + "\r\n");
  }
  bool into_directory = NamesDirectory(destination);
  if (!into_directory && sources.size() > 1) {
    out("Cannot copy several files onto one file\r\n");
    sources.clear();
  }
  std::string from_directory = DirectoryPart(source);
  int copied = 0;
  for (const Source& from : sources) {
    std::string to = destination;
    if (into_directory) {
      if (!to.empty() && to.back() != '\\' && to.back() != ':') to += '\\';
      to += from.copy_name;
    }
    std::string failure =
        CopyFile(from_directory + from.name,
                 from.entry ? &*from.entry : nullptr, to);
    if (failure.empty())
      ++copied;
    else
      out(from_directory + from.name + ": " + failure + "\r\n");
  }
  out("        " + std::to_string(copied) + " file(s) copied\r\n");
  return copied > 0 && copied == static_cast<int>(sources.size());
}

// --- TYPE ------------------------------------------------------------

// Control characters but TAB, CR and LF as ^X.
std::string Visible(std::string_view text) {
  std::string shown;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\t' && c != '\r' && c != '\n') || b == 0x7F) {
      shown += '^';
      shown += static_cast<char>(b == 0x7F ? '?' : b + 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}

// How many bytes at the end of `text` start a character that goes on in
// the next chunk.
size_t CutShiftJis(std::string_view text) {
  size_t i = 0;
  while (i < text.size())
    i += sjis::IsLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
  return i > text.size() ? 1 : 0;
}

size_t CutUtf8(std::string_view text) {
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    unsigned char b = static_cast<unsigned char>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte
    size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

// True when the file was shown.
bool Type(const std::vector<std::string>& words, const Output& out) {
  if (words.size() < 2) {
    out("Required parameter missing\r\n");
    return false;
  }
  int in = Open(words[1].c_str(), kReadOnly);
  if (in < 0) {
    out("File not found - " + words[1] + "\r\n");
    return false;
  }
  std::string buffer(kChunk, '\0');
  std::string carried;
  bool decided = false, utf8 = false, ended = false;
  long got;
  while (!ended && (got = Read(in, buffer.data(), buffer.size())) > 0) {
    std::string text = carried + buffer.substr(0, static_cast<size_t>(got));
    if (size_t end = text.find(kEndOfFile); end != std::string::npos) {
      text.erase(end);
      ended = true;
    }
    size_t cut = 0;
    if (!decided) {
      utf8 = sjis::IsUtf8(std::string_view(text).substr(
          0, text.size() - CutUtf8(text)));
      decided = true;
    }
    if (!ended) cut = utf8 ? CutUtf8(text) : CutShiftJis(text);
    carried = text.substr(text.size() - cut);
    text.erase(text.size() - cut);
    out(Visible(utf8 ? sjis::FromUtf8(text) : text));
  }
  if (!carried.empty()) out(Visible(utf8 ? sjis::FromUtf8(carried) : carried));
  Close(in);
  return true;
}

}  // namespace

bool ParseDosCommand(std::string_view line, DosCommand* command) {
  *command = DosCommand{};
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  for (size_t w = 0; w < words.size(); ++w) {
    if (SameWord(words[w], ">NUL")) {
      command->output_discarded = true;
    } else if (words[w] == ">" && w + 1 < words.size() &&
               SameWord(words[w + 1], "NUL")) {
      command->output_discarded = true;
      ++w;
    } else {
      command->words.push_back(words[w]);
    }
  }
  return !command->words.empty();
}

std::string_view FirstWord(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return line.substr(start, end - start);
}

bool IsDosInternalCommand(std::string_view word) {
  return IsDosCopy(word) || SameWord(word, "TYPE");
}

bool IsDosCopy(std::string_view word) { return SameWord(word, "COPY"); }

int RunDosInternalCommand(const DosCommand& command) {
  Output out = [&](std::string_view text) {
    if (!command.output_discarded) ConsoleWrite(text);
  };
  bool done = SameWord(command.words[0], "COPY") ? Copy(command.words, out)
                                                 : Type(command.words, out);
  return done ? 0 : 1;
}

void ReportBadCommand() { ConsoleWrite("Bad command or file name\r\n"); }

}  // namespace dos::host
