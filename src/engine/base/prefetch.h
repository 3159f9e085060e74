#pragma once

// Asking for memory before it is read. The walks over a crowd's parts find each part through a pointer,
// and the parts do not fit the caches: a walk asks for the ones a few turns ahead, so that their loads
// overlap instead of waiting one after the other.

namespace engine {

/// The size of a cache line on the machines we run on.
inline constexpr int kCacheLine = 64;

/// Starts loading `lines` cache lines from `start` on. Null is allowed and loads nothing.
inline void PrefetchLines(const void* start, int lines) {
  for (int line = 0; line < lines; ++line)
    __builtin_prefetch(static_cast<const char*>(start) + kCacheLine * line);
}

}  // namespace engine
