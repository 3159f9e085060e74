/*
 * Defines the names of the remote statistics and logs each achievement the first time it is
 * unlocked.
 */
#include "frontend/stats/stat_manager.h"

#include <set>
#include <string>

#include "engine/base/service.h"
#include "engine/platform/log.h"

namespace game {
namespace {

// Held as a service in memory only, so a new process logs the same achievements again.
struct Achievements {
  // std::less<> allows lookups by string_view without building a string.
  std::set<std::string, std::less<>> unlocked;
};

using Stat = StatManager::Stat;

}  // namespace

const Stat Stat::UNIQUE_SPAWN_COUNT{"UNIQUE_SPAWN_COUNT"};
const Stat Stat::BODY_COUNT{"BODY_COUNT"};
const Stat Stat::RAGDOLL_AIR_TIME{"RAGDOLL_AIR_TIME"};
const Stat Stat::TOTAL_SPAWNED_ITEMS{"TOTAL_SPAWNED_ITEMS"};
const Stat Stat::SPAWNED_HUMANS{"SPAWNED_HUMANS"};
// From here on the remote name has a STAT suffix that the constant lacks.
const Stat Stat::SIGNAL{"SIGNALSTAT"};
const Stat Stat::PORTAL{"PORTALSTAT"};
const Stat Stat::PACIFIST{"PACIFISTSTAT"};
const Stat Stat::KEYPAD{"KEYPADSTAT"};

void StatManager::UnlockAchievement(std::string_view name) {
  auto& unlocked = engine::Service<Achievements>().unlocked;
  if (unlocked.contains(name)) return;
  unlocked.emplace(name);
  engine::LogInfo("Achievement unlocked: {}", name);
}

}  // namespace game
