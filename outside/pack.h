// Packing ("凍結"): files go into an LZH archive by way of LHA, either the
// marked files of the directory list (or the file under the cursor) named
// in the response file, or every file below a directory of the tree.
//
//   source               arguments after "LHA "
//   marked files         c  LhaSwitchesMarked  A  "@" response file
//   a whole directory    c  LhaSwitchesAll  A  D
//   with DIR_PACK        c  LhaSwitchesAll  A  P  N   (D = P + N + "\")
//
// c is the method's letter: A "a" (add), M "m" (move into the archive),
// U "u" (add newer files), hidden F "f" (freshen). A is the archive name as
// typed; from the tree a name without ":" or "\" is made inside D. The
// default name offered is the cursor file's with its extension replaced by
// "LZH" (none with LZH_NAME, or for a name starting with "."). With method
// A the files' comments travel in the comment list "_FILES_A.ZAV", the
// response file's last line. LHA's exit status is not looked at: its own
// output stays readable until the any-key pop-up is answered.
#pragma once

namespace zav {

enum PackSource : int { MarkedFiles = 0, WholeDirectory = 1 };

// The pack methods in the order of PackMethodMenu's answers.
inline constexpr int kPackAdd = 0;

// P and f2 of the directory browser: the marked files, or the cursor file
// (nothing on a directory). Re-reads the directory afterwards, the cursor
// on the same name; a cancelled command leaves it as it was and shows
// message 10 again.
void PackMarkedFiles();

// P and f2 of the tree screen, with the directory's path followed by
// "*.*" in InputBuffer. 0 when LHA was run, non-zero when the user
// cancelled the method menu or the archive-name prompt. The tree screen
// redraws itself afterwards.
int PackWholeDirectory();

// Asks for the archive name (`offered` as the default, see above) and runs
// LHA. 0 when LHA was run, the prompt's key code when it was abandoned.
// The work files are deleted either way.
int PackIntoArchive(int method, PackSource source, const char* offered);

}  // namespace zav
