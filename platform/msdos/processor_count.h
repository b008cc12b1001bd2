// What dos::ProcessorCount asks of the host (platform/msdos only): the
// processors of the process's affinity, and the CPU quota of its cgroup.
#pragma once

#include <optional>
#include <string>

namespace dos::host {

// The processors a CPU quota lets the process keep busy, rounded up, for
// the cgroup the process is in and every cgroup above it, the least of
// them: cgroup v2's "cpu.max" ("QUOTA PERIOD", "max PERIOD" for none) or
// v1's cpu.cfs_quota_us over cpu.cfs_period_us (-1 for none), read below
// `root` (/sys/fs/cgroup) as `membership` (the text of /proc/self/cgroup)
// places the process. nullopt when no quota applies or none can be read.
std::optional<int> QuotaProcessors(const std::string& root,
                                   const std::string& membership);

}  // namespace dos::host
