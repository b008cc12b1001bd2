// Making a directory in the listed directory (K, SHIFT+f6).
#pragma once

namespace zav {

// The prompt "[ ﾃﾞｨﾚｸﾄﾘ名 ]" (12 bytes; empty or ESC: nothing), then the
// directory of that name in the listed directory. Made: the directory is
// read again with the cursor keeping its index. A name that would lead
// elsewhere (IsPlainEntryName), or a directory MS-DOS does not make:
// message 5, the any-key pop-up, message 10, and the cursor entry drawn
// again.
void MakeDirectory();

}  // namespace zav
