#include "archive/list_file.h"

#include <cstring>
#include <string>

#include "archive/directory_view.h"
#include "console/kanji_text.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"
#include "startup/environment.h"
#include "startup/settings_block.h"

namespace zav {

bool ListToFile = false;

namespace {

constexpr int kRecordLength = 80;
constexpr int kCaptionAt = 46;

int ListFile = -1;

}  // namespace

void WriteListRecord(const char* line) {
  char record[kRecordLength];
  record[0] = record[1] = ' ';
  const int kept = kRecordLength - 3;
  std::memcpy(record + 2, line, kept);
  // A double-byte character cut by the record's end leaves no half.
  for (int at = 0; at < kept; ++at) {
    if (!IsLeadByte(static_cast<uint8_t>(line[at]))) continue;
    if (at == kept - 1) record[2 + at] = ' ';
    ++at;
  }
  record[kRecordLength - 1] = '\n';
  dos::Write(ListFile, record, sizeof record);
}

void WriteListFile() {
  std::string path = std::string(WorkDir) + "LZH_TREE.ZAV";
  ListFile = dos::Create(path.c_str(), 0);
  if (ListFile < 0) return;
  ListToFile = true;
  std::string title = "《"_sj;
  title += CurrentPath + DirPartLength;
  title += "》  "_sj;
  if (title.size() < kCaptionAt) title.resize(kCaptionAt, ' ');
  title += Settings.PK_DISP ? "Comment" : "  Original  Packed Date     Time ";
  title += "\r\n";
  dos::Write(ListFile, title.data(), title.size());
  DrawArchivePage(0);
  ListToFile = false;
  dos::Close(ListFile);
  ListFile = -1;
}

}  // namespace zav
