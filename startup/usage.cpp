#include "startup/usage.h"

namespace zav {

const char* UsageText() {
  return R"(zav - a full-screen archive shell and file manager for LZH archives,
as the PC-9801 MS-DOS program it is modelled on

usage: zav [-n] [start path]
       zav --help | --version

  start path  a folder (DOC\, /home/me/doc), a folder and a pattern
              (C:\DOC\*.TXT), or an LZH archive to open (ARC.LZH, or ARC
              for ARC.LZH); without one, the current folder
  -n          nested: show the one archive, then go back (Q:戻る "back")

The directory browser lists a folder: the cursor keys move, RETURN enters
a folder or opens an LZH archive, BS goes up, SPACE marks, Q:終了 quits.
The bottom row names the commands of the function keys and their letters
(L:装置 drive, P:凍結 pack, U:解凍 extract, C:複写 copy, D:削除 delete,
R:ﾘﾈｰﾑ rename, F:検索 pattern, T:Tree, V:閲覧 view; with SHIFT the others).
The README explains every label, message and key.

Drives: C: is your home folder, D: is /, and ZAV_DRIVES adds or moves
drives (ZAV_DRIVES='A:=/media/floppy;E:=/srv/data'). PAGER and EDITOR
name the viewer and the editor; ZAV or TMP the folder for work files.
The screen is drawn on black; ZAV_BACKGROUND=terminal keeps the
terminal's own background.
Settings live in the program file itself: write a ZAV.CFG beside zav and
run zavset there (zavset --help).

Exit status: 0 done, 2 the start path cannot be listed, 5 the program file
is damaged or the terminal cannot be used.
)";
}

}  // namespace zav
