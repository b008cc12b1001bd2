// The shared fixtures and benchmark corpus, read from ../shared beside the
// checkout (ZAV_SHARED_DIR) and never copied into it. A clone without them
// still builds and passes: a test that needs them starts with
// SKIP_WITHOUT_SHARED("fixtures/lzh") or ("corpus/canterbury"), which skips
// it with one line saying what is missing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zav_test {

// ZAV_SHARED_DIR with `part` below it.
inline std::string SharedPath(const std::string& part) {
  return std::string(ZAV_SHARED_DIR) + "/" + part;
}

inline bool HaveShared(const std::string& part) {
  return std::filesystem::is_directory(SharedPath(part));
}

}  // namespace zav_test

#define SKIP_WITHOUT_SHARED(part)                                      \
  if (!zav_test::HaveShared(part))                                     \
  GTEST_SKIP() << zav_test::SharedPath(part)                           \
               << " is not there: these tests need the shared fixtures " \
                  "and corpus beside the checkout"
