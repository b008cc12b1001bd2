// Copying (C, f4) and moving (M, SHIFT+f4) the marked files into a
// directory chosen with the destination chooser.
#pragma once

namespace zav {

// Message 14 on the marked set (nothing with no marks and the cursor on a
// directory), the destination (cancelled: the browser drawn again), then
// each marked file, in list order, copied with the command processor's
// COPY below its progress line "･Copy  File  : ", the source read-only
// while it is read and given its listed attribute back after. A file whose
// copy is complete has its comment appended to the destination's comment
// file. ESC stops after the current file. The any-key pop-up; the browser
// drawn again without reading, the marks kept.
void CopyMarkedFiles(int cursor);

// Message 18, the destination, then:
//   - on the listed drive, each marked file renamed into the destination
//     ("･Move File : "; " \t移動 に 失敗." when that fails, for instance over
//     a file of the same name, which is never replaced), or, into a folder
//     on another host file system, copied and deleted once the copy is
//     complete and on the disk; its comment appended when it moved; the
//     any-key pop-up and the directory read again with the cursor keeping
//     its index;
//   - on another drive, a copy as above, then " 削 除 ＯＫ ? ": yes deletes
//     the sources whose copies are complete (COPY copied them and the
//     destination holds a file of the source's size), no one else, once
//     the copies are on the disk (none when that cannot be made sure), then
//     the pop-up and the read as for a deletion; no keeps every source and
//     draws the browser again, the marks kept.
// The source directory's comment file is not changed.
void MoveMarkedFiles(int cursor);

}  // namespace zav
