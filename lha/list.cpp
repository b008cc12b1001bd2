#include "lha/list.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "lha/archive_file.h"
#include "lha/exit_status.h"
#include "lha/member_path.h"
#include "lha/member_selection.h"
#include "lha/output.h"
#include "lha/ratio_text.h"
#include "lha/written_names.h"
#include "lzh/archive_reader.h"
#include "platform/msdos/system.h"

namespace lha {
namespace {

constexpr const char* kHeading =
    "   Original     Packed  Ratio  Date       Time     ";
constexpr const char* kRule =
    "  ---------- ---------- ------ ---------- -------- ";
constexpr const char* kVerboseHeading = "Attr Method CRC  Lv OS ";
constexpr const char* kVerboseRule = "---- ------ ---- -- -- ";

// Listings of many members are made of these rather than printf: it is
// most of the time a listing takes.
void AppendRight(uint64_t value, size_t width, std::string* line) {
  char digits[20];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (width > n) line->append(width - n, ' ');
  while (n > 0) *line += digits[--n];
}

void AppendTwoDigits(int value, char after, std::string* line) {
  *line += static_cast<char>('0' + value / 10 % 10);
  *line += static_cast<char>('0' + value % 10);
  *line += after;
}

// "1996-12-11 09:05:10": the member's Unix time in local time, to the
// second, where it has one (the time extraction gives the file); otherwise
// its DOS words as they are.
void AppendStamp(const lzh::MemberHeader& header, std::string* line) {
  int year, month, day, hour, minute, second;
  if (header.unix_time) {
    std::tm local = dos::LocalTime(*header.unix_time);
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
  } else {
    uint32_t stamp = header.dos_time.value_or(0);
    year = static_cast<int>(stamp >> 25) + 1980;
    month = static_cast<int>(stamp >> 21) & 15;
    day = static_cast<int>(stamp >> 16) & 31;
    hour = static_cast<int>(stamp >> 11) & 31;
    minute = static_cast<int>(stamp >> 5) & 63;
    second = static_cast<int>(stamp & 31) * 2;
  }
  AppendRight(static_cast<uint64_t>(year), 4, line);
  *line += '-';
  AppendTwoDigits(month, '-', line);
  AppendTwoDigits(day, ' ', line);
  AppendTwoDigits(hour, ':', line);
  AppendTwoDigits(minute, ':', line);
  AppendTwoDigits(second, ' ', line);
}

void AppendDetails(const lzh::MemberHeader& header, std::string* line) {
  const char letters[] = {'r', 'h', 's', 'a'};
  const uint8_t bits[] = {0x01, 0x02, 0x04, 0x20};
  for (int i = 0; i < 4; ++i) {
    *line += (header.attribute & bits[i]) ? letters[i] : '-';
  }
  char text[40];
  uint8_t os = header.os_id;
  std::snprintf(text, sizeof text, " %-6.5s %04X %2d %2c ", header.method_id,
                header.data_crc.value_or(0), header.level,
                os >= 0x21 && os < 0x7F ? os : '-');
  line->append(text);
}

class Lister {
 public:
  explicit Lister(const CommandLine& command_line)
      : verbose_(command_line.command == 'v'),
        command_line_(command_line),
        selection_(command_line.names, command_line.switches.full_paths) {}

  int Run() {
    ArchiveName archive = ArchiveNameOf(command_line_);
    std::unique_ptr<DosFileSource> source = OpenArchive(archive);
    if (!source) return kFailed;
    size_t members = 0;
    int status = ForEachMember(
        archive, *source,
        [&](lzh::ArchiveReader&, const lzh::MemberHeader& header,
            const std::string& path) {
          if (members == 1) PrintHeading(archive);
          const WrittenName& written = names_.Next(header, path);
          if (selection_.Selects(path, written.path)) {
            PrintMember(header, path, written);
          }
        },
        &members);
    if (status == kFailed) return kFailed;
    if (members > 0) PrintTotals();
    if (selection_.ReportUnmatched()) status = Worse(status, kSomeFailed);
    return status;
  }

 private:
  void PrintHeading(const ArchiveName& archive) {
    std::string text = "Archive " + archive.shown + "\n";
    text += kHeading;
    if (verbose_) text += kVerboseHeading;
    text += "Name\n";
    text += kRule;
    if (verbose_) text += kVerboseRule;
    text += "--------------------\n";
    Print(Say::kHeading, text);
  }

  // The name column: the path the member is written under (what an
  // extraction with x makes), and the stored one where it had to be kept
  // apart from another member's; a member extraction refuses as stored.
  void PrintMember(const lzh::MemberHeader& header, const std::string& path,
                   const WrittenName& written) {
    std::string& line = line_;
    line.assign("  ");
    AppendRight(header.original_size, 10, &line);
    line += ' ';
    AppendRight(header.packed_size, 10, &line);
    line += ' ';
    line += RatioText(header.packed_size, header.original_size);
    line += ' ';
    AppendStamp(header, &line);
    if (verbose_) AppendDetails(header, &line);
    line += written.safe ? written.path : Shown(path);
    if (header.is_directory() && header.link_target.empty()) line += '/';
    if (written.renamed) line += " (stored as " + Shown(path) + ")";
    if (!header.link_target.empty()) {
      line += " -> " + Shown(header.link_target);
    }
    line += '\n';
    Print(Say::kMember, line);
    ++files_;
    original_ += header.original_size;
    packed_ += header.packed_size;
  }

  void PrintTotals() {
    char text[96];
    std::snprintf(text, sizeof text, "  %10llu %10llu %s %llu %s\n",
                  static_cast<unsigned long long>(original_),
                  static_cast<unsigned long long>(packed_),
                  RatioText(packed_, original_).c_str(),
                  static_cast<unsigned long long>(files_),
                  files_ == 1 ? "member" : "members");
    Print(Say::kHeading, std::string(kRule) + (verbose_ ? kVerboseRule : "") +
                             "--------------------\n" + text);
  }

  bool verbose_;
  std::string line_;  // reused: one line at a time
  const CommandLine& command_line_;
  MemberSelection selection_;
  WrittenNames names_;
  uint64_t files_ = 0, original_ = 0, packed_ = 0;
};

}  // namespace

int ListMembers(const CommandLine& command_line) {
  return Lister(command_line).Run();
}

}  // namespace lha
