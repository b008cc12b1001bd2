// The names a user types for a new directory or for a rename.
#pragma once

namespace zav {

// A name that makes an entry of the listed directory and nothing else: not
// empty, no '\', '/' or ':' (which would lead elsewhere), no '*' or '?',
// no control bytes, and not beginning with '.' ("." and ".." lead
// elsewhere; other such names would be hidden). Longer names are kept as
// typed (the machine keeps them on the host and shows them under an 8.3
// alias). Shift-JIS aware.
bool IsPlainEntryName(const char* name);

// The 8.3 name a rename gives (kEntryNameSize bytes), from the name typed
// (upper case): with a '.', the part before the first one must have 1 to 8
// bytes and the part after it at most 3 (a '.' alone at the end is
// dropped); without one, the name is split after 8 bytes and up to 3 more
// form the extension. Every byte must be one DOS names allow: none below
// 21h, no 7Fh and none of " * + , . / : ; < = > ? [ \ ] | (but the dot).
// False for a name that breaks a rule or does not fit (a double-byte
// character across the split included).
bool MakeFcbName(const char* typed, char* name);

}  // namespace zav
