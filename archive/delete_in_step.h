// Keeping the archive list in step with the archive after LHA deleted
// members from it, so that the archive need not be read again.
//
// LHA rewrites the archive without the deleted members, the others keeping
// their order and their bytes; so the list loses the marked records and
// every other one moves up by the space of those before it that went. That
// holds as long as LHA deleted exactly what it was named and the archive
// holds nothing the list does not show. It does not hold when LHA failed,
// when it took a name for more members than the one meant, when it deleted
// the archive with its last member, or when the archive holds headers the
// list leaves out (directory entries, members after a header the shell
// does not read): so the list is checked against the headers on disk
// afterwards, and where the two differ the file wins.
#pragma once

namespace zav {

// Takes the marked records (the cursor record when none is marked) out of
// the list: the others keep their order in the file and get offsets
// renumbered from the first member's, the records outside the search
// pattern stay behind the shown ones (the narrowing is kept), the end
// sentinel after the shown ones, the shown ones sorted by ArchiveSortKey.
// MarkedCount is 0 afterwards; the other two totals are the browser's to
// reset.
void BringListInStep();

// Whether every record of the list is a member the archive on disk holds
// at the record's offset, with nothing else listed there: the same
// members, in the same places, in the same order of the file. An archive
// that is gone agrees with an empty list.
bool ListAgreesWithArchive();

// The list made again from the archive on disk: sorted by ArchiveSortKey,
// narrowed by ArchivePattern (all shown when nothing matches it any more),
// the comments of an edited list (erased ones too) kept for the members
// whose path is still there, the cursor on the first member. An archive that cannot be read any more
// leaves an empty list (count 0, no block).
void ReadArchiveAgain();

}  // namespace zav
