#include "dirbrowser/copy_move.h"

#include <string>
#include <vector>

#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/menus.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/comment_file.h"
#include "dirbrowser/delete_files.h"
#include "dirbrowser/file_operation.h"
#include "dirbrowser/path_spec.h"
#include "outside/choose_destination.h"
#include "outside/run_program.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr int kCopyMessage = 14;  // " 複 写"
constexpr int kMoveMessage = 18;  // " 移 動"

// The destination directory (ending in a backslash), the listed directory
// current again; false, with the browser drawn again, when the user
// cancelled.
bool ChooseTarget(std::string* destination) {
  if (ChooseDestination(kDirectoryScheme) != 0) {
    RedrawBrowser();
    return false;
  }
  *destination = InputBuffer;
  EnterListedDirectory();
  return true;
}

// Whether the destination holds a file of the entry's name and size.
bool HoldsCopyOf(const std::string& destination, const FileEntry& entry) {
  dos::FindData found;
  return dos::FindFirst((destination + entry.name).c_str(), 0, &found) == 0 &&
         dos::FindEntrySize(found) == EntrySize(entry);
}

// Copies the entry with COPY below its progress line, the source read-only
// while it is read (a signal that ends zav meanwhile gives it its mode
// back). True when COPY copied it. The destination keeps its
// backslash on the line, so a directory that went away meanwhile can never
// be taken for the name of a file to copy onto.
bool CopyEntry(const FileEntry& entry, const std::string& destination) {
  StartProgressLine("･Copy  File  : "_sj, entry.name);
  dos::SetAttributesUntilRestored(entry.name, dos::kAttrReadOnly);
  std::string line = std::string("copy ") + entry.name + " " + destination;
  int status = 1;
  RunQuietly(line.c_str(), &status);
  dos::SetAttributes(entry.name, entry.attrib);
  return status == 0;
}

// Copies every marked entry, with the comments of those COPY copied;
// answers those entries. The copies are one batch of requests on the two
// folders.
std::vector<int> CopyEach(const std::string& destination) {
  std::vector<int> complete;
  OpenDestinationComments(destination.c_str());
  dos::BeginBatch();
  ForEachMarkedEntry([&](int index) {
    if (!CopyEntry(FileList[index], destination)) return;
    AppendDestinationComment(index);
    complete.push_back(index);
  });
  dos::EndBatch();
  if (!CloseDestinationComments()) ShowCommentsNotWritten();
  return complete;
}

// A move on one drive into a folder on another host file system (a drive
// that spans mounts): COPY without its lines, then the source deleted once
// its copy is complete and on the disk.
bool MoveByCopy(const FileEntry& entry, const std::string& destination) {
  std::string line =
      std::string("copy ") + entry.name + " " + destination + " > NUL";
  int status = 1;
  RunQuietly(line.c_str(), &status);
  return status == 0 && dos::FlushDisk(destination.c_str()) == 0 &&
         HoldsCopyOf(destination, entry) && DeleteListedFile(entry);
}

void MoveEntry(int index, const std::string& destination) {
  const FileEntry& entry = FileList[index];
  StartProgressLine("･Move File : "_sj, entry.name);
  int result = dos::Rename(entry.name, (destination + entry.name).c_str());
  if (result == 0 ||
      (result == -dos::kNotSameDevice && MoveByCopy(entry, destination)))
    AppendDestinationComment(index);
  else
    DosWrite(" \t移動 に 失敗."_sj);
  EndProgressLine();
}

// Copy, then the question: the sources whose copies are complete (COPY
// copied them, and the destination holds a file of their size) deleted.
void MoveToAnotherDrive(const std::string& destination, int marked) {
  std::vector<int> complete = CopyEach(destination);
  if (ChooseFromMenu(" 削 除 ＯＫ ? "_sj, YesNoMenu) != 0) {
    UnmarkCommandEntry(marked);
    EndFileOutput();
    RedrawBrowser();
    return;
  }
  // What was not copied whole stays where it is, unmarked for the walk; so
  // does everything when the copies cannot be made sure of on the disk.
  std::vector<bool> copied(FileList.count, false);
  if (dos::FlushDisk(destination.c_str()) == 0)
    for (int index : complete)
      copied[index] = HoldsCopyOf(destination, FileList[index]);
  for (int i = 0; i < FileList.count; ++i)
    if (!copied[i]) FileList[i].flags &= ~kEntryMarked;
  DeleteEachMarkedFile();
  FinishAndReRead();
}

}  // namespace

void CopyMarkedFiles(int cursor) {
  if (!CheckMarkedSet(cursor, kCopyMessage)) return;
  std::string destination;
  if (!ChooseTarget(&destination)) return;
  int marked = MarkCommandEntry(cursor);
  BeginFileOutput();
  CopyEach(destination);
  UnmarkCommandEntry(marked);
  WaitAnyKeyPopup();
  EndFileOutput();
  RedrawBrowser();
}

void MoveMarkedFiles(int cursor) {
  if (!CheckMarkedSet(cursor, kMoveMessage)) return;
  std::string destination;
  if (!ChooseTarget(&destination)) return;
  int marked = MarkCommandEntry(cursor);
  BeginFileOutput();
  if (destination[0] != CurrentPath[0])
    return MoveToAnotherDrive(destination, marked);
  OpenDestinationComments(destination.c_str());
  ForEachMarkedEntry([&](int index) { MoveEntry(index, destination); });
  if (!CloseDestinationComments()) ShowCommentsNotWritten();
  UnmarkCommandEntry(marked);
  FinishAndReRead();
}

}  // namespace zav
