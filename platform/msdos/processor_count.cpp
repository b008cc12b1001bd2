#include "platform/msdos/processor_count.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/msdos/system.h"

namespace dos::host {
namespace {

// The first line of a small file ("" when it cannot be read).
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::optional<int> ProcessorsOf(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return std::nullopt;
  return static_cast<int>(std::max(1LL, (quota + period - 1) / period));
}

// The quota of one cgroup folder, v2 or v1.
std::optional<int> QuotaIn(const std::string& folder) {
  std::istringstream v2(FirstLine(folder + "/cpu.max"));
  std::string quota;
  long long period = 0;
  if (v2 >> quota >> period) {
    if (quota == "max") return std::nullopt;
    try {
      return ProcessorsOf(std::stoll(quota), period);
    } catch (...) {
      return std::nullopt;
    }
  }
  try {
    return ProcessorsOf(std::stoll(FirstLine(folder + "/cpu.cfs_quota_us")),
                        std::stoll(FirstLine(folder + "/cpu.cfs_period_us")));
  } catch (...) {
    return std::nullopt;
  }
}

// The folders of a cgroup and of those above it, below `mount`.
std::vector<std::string> Chain(const std::string& mount, std::string path) {
  std::vector<std::string> folders;
  while (!path.empty() && path.back() == '/') path.pop_back();
  for (;;) {
    folders.push_back(mount + path);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) break;
    path.erase(slash);
  }
  return folders;
}

}  // namespace

std::optional<int> QuotaProcessors(const std::string& root,
                                   const std::string& membership) {
  std::optional<int> least;
  std::istringstream lines(membership);
  std::string line;
  while (std::getline(lines, line)) {
    // "ID:CONTROLLERS:PATH": v2 has ID 0 and no controllers, v1 names cpu.
    size_t first = line.find(':');
    size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    std::vector<std::string> mounts;
    if (controllers.empty()) {
      mounts.push_back(root);
    } else {
      std::istringstream names(controllers);
      std::string name;
      bool cpu = false;
      while (std::getline(names, name, ',')) cpu = cpu || name == "cpu";
      if (!cpu) continue;
      mounts = {root + "/" + controllers, root + "/cpu"};
    }
    for (const std::string& mount : mounts) {
      for (const std::string& folder : Chain(mount, path)) {
        std::optional<int> quota = QuotaIn(folder);
        if (quota && (!least || *quota < *least)) least = quota;
      }
    }
  }
  return least;
}

}  // namespace dos::host

namespace dos {

int ProcessorCount() {
  static const int count = [] {
    // More processors than a cpu_set_t holds: all the library knows of.
    int allowed = static_cast<int>(
        std::max(1u, std::thread::hardware_concurrency()));
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
      allowed = std::max(1, CPU_COUNT(&set));
    std::ifstream in("/proc/self/cgroup");
    std::string membership((std::istreambuf_iterator<char>(in)), {});
    std::optional<int> quota =
        host::QuotaProcessors("/sys/fs/cgroup", membership);
    return quota ? std::min(allowed, *quota) : allowed;
  }();
  return count;
}

}  // namespace dos
