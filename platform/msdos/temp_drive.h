// A temporary host folder mapped as a drive, for tests of anything that
// works on DOS paths (the directory browser's screen tests, file
// operations, the archiver).
//
//   dos::testing::TempDrive drive('T');   // T: is a fresh empty folder
//   drive.MakeFolder("sub/inner");   // with the folders on the way
//   drive.MakeFile("sub/LongName.txt", "text");   // host names, UTF-8
//   dos::Open("T:\\SUB\\LONGNA~1.TXT", dos::kReadOnly);
//
// The constructor creates "zav-test-XXXXXX" under $TMPDIR (or /tmp), maps
// the letter to it and makes it the current drive, at its root. The
// destructor gives back the letter's previous mapping, the previous current
// drive and host working directory, and removes the folder with everything
// in it (links are removed, never followed; folders made unreadable by a
// test are opened up first). Paths given to the helpers are host paths
// relative to the folder, '/' separated; a failing helper aborts the test
// program, since a test cannot go on without its fixture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::testing {

class TempDrive {
 public:
  explicit TempDrive(char letter = 'T');
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  char letter() const { return letter_; }
  const std::string& root() const { return root_; }  // the host folder
  std::string HostPath(std::string_view relative) const;

  void MakeFile(std::string_view relative,
                std::string_view contents = "") const;
  void MakeFolder(std::string_view relative) const;
  void MakeLink(std::string_view relative, std::string_view target) const;
  void MakeFifo(std::string_view relative) const;
  std::string ReadFile(std::string_view relative) const;
  bool Exists(std::string_view relative) const;  // without following links

 private:
  char letter_;
  std::string root_;
  std::string saved_root_;
  std::vector<std::string> saved_parts_;
  int saved_drive_;
  std::string saved_cwd_;
};

}  // namespace dos::testing
