/*
 * Keeps the list of functions that destroy the services, and runs it from the back.
 */
#include "engine/base/service.h"

#include <vector>

namespace engine::detail {
namespace {

std::vector<void (*)()>& Destroyers() {
  static std::vector<void (*)()> destroyers;
  return destroyers;
}

}  // namespace

void AtShutdown(void (*destroy)()) { Destroyers().push_back(destroy); }

void DestroyServices() {
  while (!Destroyers().empty()) {
    // Taken off the list before it runs, so a service created during destruction is appended and
    // destroyed in turn.
    const auto destroy = Destroyers().back();
    Destroyers().pop_back();
    destroy();
  }
}

}  // namespace engine::detail
