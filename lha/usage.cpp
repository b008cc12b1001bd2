#include "lha/usage.h"

namespace lha {

std::string_view UsageText() {
  return R"(lha - LZH archiver
usage: lha command [-switches] archive[.LZH] [directory\] [names | @list ...]
       lha --help | --version

commands:
  a  add files (a member is replaced unless it is newer than the file)
  u  update: add new files, replace members older than their files
  m  move files into the archive (a, then delete the files packed)
  f  freshen: replace members older than their files, add nothing
  e  extract members (without their directories unless x is given)
  x  extract members with their directories
  d  delete members
  l  list members          v  list members with details
  t  test members (unpack and check their CRCs)

switches, combined after one "-" (-xr2a1h2z2); a letter alone means 1:
  x[0|1]  member names with their directories (x0 without)
  r[0|1|2]  recurse into directories; r2 also stores empty directories
  a[0|1]  any attribute: pack hidden files, store and restore attributes
  h[0|1|2]  header level of new members (default: the archive's, else 2)
  z[0|1|2]  no compression: z1 for all files, z2 for compressed ones
            (LZH, ZIP, GZ, JPG, PNG, MP3 ... are stored as they are)
  o[5|6|7]  method of new members: -lh5- (default), -lh6-, -lh7-
  p[0|1]  match member names with their full paths
  c[0|1]  no time-stamp check: replace members and files whatever
          their times, without asking
  m[0|1]  no questions: replace existing files (unless they are newer)
  n[0|1|2]  quiet: n1 no headings and totals, n2 errors only

names: DOS paths relative to the current directory, or to the directory
given after the archive; * and ? as on MS-DOS; a directory packs its
files (all below it with r). "@file" reads names from a file, one a line.
Member names use "\" or "/" between directories.

exit status: 0 all done, 1 part of it failed, 2 nothing done
)";
}

}  // namespace lha
