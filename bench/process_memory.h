#pragma once

// What the process holds in memory, for the benchmarks' counters.

#include <unistd.h>

#include <fstream>

namespace game::bench {

/// What the process holds now, rather than at its peak, in megabytes: unlike the peak, it belongs to the
/// benchmark that reads it even when others ran before it in the same process.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

}  // namespace game::bench
