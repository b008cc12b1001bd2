// G: a new archive of the marked members (or of the member under the
// cursor), made without LHA by copying each member's header and packed
// data byte for byte, in the order of the list on screen, whatever their
// header levels, followed by the end-of-archive byte 00h. The open archive
// and the list stay as they are; comments edited in the browser are not
// part of the copy.
//
// The new archive is written under a hidden temporary name in its folder
// and takes its name only when it is complete, and only if nothing holds
// that name by then: a crash, a full disk or any failure never leaves a
// partial archive under the name, and no file is ever replaced. Before a
// member is copied its header is checked to be where the list says; an
// archive changed on disk since it was read stops the copy instead of
// copying other bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zav {

// The copy buffer: 0FFFh paragraphs.
inline constexpr size_t kCopyBufferSize = 65520;

// Asks for the new archive's name ("[ 書 庫 名 ]", required; ".LZH" added
// to a name without a dot, taken in the current directory, the open
// archive's) and copies. 1 when the prompt was cancelled, otherwise 0 (a
// name that is taken or unusable gives message 20; a copy that fails says
// so on the screen).
int CreateArchiveFromMarked();

// Copies `count` bytes from the file position of `from` to `to` through
// the buffer, a chunk of at most `size` bytes at a time. 0 when all were
// copied; 1 when a read gave fewer bytes than asked (the archive is shorter
// than the list says) or a write took fewer (the disk is full): no stale
// buffer byte is ever written.
int CopyMemberBytes(uint32_t count, int from, int to, uint8_t* buffer,
                    size_t size);

}  // namespace zav
