#pragma once

#include <cstddef>

/// How often this thread has called `operator new` so far.
std::size_t AllocationCount();

/// How often `action` calls `operator new`.
template <class Action>
std::size_t AllocationsIn(Action action) {
  const std::size_t before = AllocationCount();
  action();
  return AllocationCount() - before;
}
