// Linked into every test program: it starts without the variables through
// which a user sets zav, lha and zavset up (drives, work folder, shell,
// viewers, home, the terminal's background, the key log), so that the
// values of whoever runs the tests cannot change what the tests see (a
// ZAV_DRIVES with a fifth drive moved the drive selector's frame; TMP or
// COMSPEC sent every run elsewhere). A test that needs one sets it.
#include <cstdlib>
#include <initializer_list>

namespace {

const bool environment_cleaned = [] {
  for (const char* name : {"ZAV", "ZAV_DRIVES", "ZAV_BACKGROUND", "ZAV_KEY_LOG",
                           "TMP", "COMSPEC", "PAGER", "EDITOR", "HOME"})
    unsetenv(name);
  return true;
}();

}  // namespace
