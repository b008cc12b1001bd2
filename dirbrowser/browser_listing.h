// Reading the listed directory again and handing a file to the main loop:
// the steps the browser's commands share.
#pragma once

namespace zav {

// Replaces the file part of CurrentPath (after DirPartLength) by the text;
// false, with CurrentPath unchanged, when the result would not fit.
bool SetFilePart(const char* text);

// Puts the cursor on the entry named by CursorName, on the first entry when
// it is "" or names none, or keeps its index (within the list) for
// kKeepCursorIndex.
void PlaceCursor();

// Reads CurrentPath again: edited comments written first (into the
// directory still current, the one listed before), a fresh block, the
// read, the listed directory made current, the header; then either the
// list, sorted, with its comments and the cursor placed, or, when nothing
// was found, " ファイルがないの (^^; " with the block released. Ends with a
// full redraw.
void ReReadList();

// " ファイルがないの (^^; " where the list would start.
void ShowEmptyListLine();

// The whole screen again as it is: the header, the empty-list line when the
// list is empty, and a full redraw. The browser's redraw after a resize.
void RedrawBrowser();

// ReReadList after a child program ran, which may have changed the
// directory: the cursor goes back to the entry it was on and the files
// that were marked are marked again, as far as they are still there.
void ReReadAfterChild();

// Hands entry `index` to the main loop as the archive to open: outcome 0,
// its size in MarkedBytes, its name in CursorName and in place of the file
// part of CurrentPath. False (nothing changed) when the path would not fit.
bool OpenAsArchive(int index);

}  // namespace zav
