// How fast the MS-DOS services list and look up names in a large folder:
// a listing of 10,000 entries (short, long and Japanese host names), the
// same listing again, a look-up of every listed name, creating 2,000 new
// files there (each a look-up that misses), and a look-up of long host names
// typed as they stand.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

std::vector<std::string> ListAll() {
  std::vector<std::string> names;
  dos::FindData data;
  for (int r = dos::FindFirst("T:\\*.*", 0x16, &data); r == 0;
       r = dos::FindNext(&data))
    names.push_back(data.name);
  return names;
}

}  // namespace

int main() {
  constexpr int kEntries = 10000, kCreated = 2000;
  dos::testing::TempDrive drive('T');
  for (int i = 0; i < kEntries; ++i) {
    switch (i % 3) {
      case 0:
        drive.MakeFile("F" + std::to_string(i) + ".TXT");
        break;
      case 1:
        drive.MakeFile("Long file name " + std::to_string(i) + ".text");
        break;
      default:
        drive.MakeFile("日本語の名前" + std::to_string(i) + ".txt");
    }
  }

  auto start = Clock::now();
  std::vector<std::string> names = ListAll();
  std::printf("first listing of %zu entries: %.1f ms\n", names.size(),
              1e3 * Seconds(start));
  start = Clock::now();
  ListAll();
  std::printf("listing again: %.1f ms\n", 1e3 * Seconds(start));

  start = Clock::now();
  int found = 0;
  for (const std::string& name : names)
    found += dos::GetAttributes(("T:\\" + name).c_str()) >= 0;
  std::printf("look-up of %d listed names: %.1f us each\n", found,
              1e6 * Seconds(start) / names.size());

  start = Clock::now();
  for (int i = 0; i < kCreated; ++i) {
    int handle =
        dos::CreateNew(("T:\\N" + std::to_string(i) + ".DAT").c_str(), 0);
    dos::Close(handle);
  }
  std::printf("creating %d files: %.1f us each\n", kCreated,
              1e6 * Seconds(start) / kCreated);

  start = Clock::now();
  found = 0;
  for (int i = 1; i < 3001; i += 3)
    found +=
        dos::GetAttributes(
            ("T:\\LONG FILE NAME " + std::to_string(i) + ".TEXT").c_str()) >= 0;
  std::printf("look-up of %d long names as typed: %.1f us each\n", found,
              1e6 * Seconds(start) / 1000);
  return 0;
}
