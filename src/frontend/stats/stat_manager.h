#pragma once

#include <string_view>

namespace game {

/// Where the game reports to a store's service for statistics and achievements. None is attached:
/// statistics are dropped and read as 0, and achievements are only logged.
class StatManager {
 public:
  /// The name of a remote statistic. It does not own the text.
  struct Stat {
    static const Stat UNIQUE_SPAWN_COUNT, BODY_COUNT, RAGDOLL_AIR_TIME, TOTAL_SPAWNED_ITEMS, SPAWNED_HUMANS,
        SIGNAL, PORTAL, PACIFIST, KEYPAD;

    std::string_view APIName;

    bool operator==(const Stat&) const = default;
  };

  /// Logs the achievement, once in a run.
  static void UnlockAchievement(std::string_view name);

  static void IncrementInteger(Stat, int = 1) {}
  static void IncrementFloat(Stat, float = 1) {}
  static void SetInt(Stat, int) {}
  static void SetFloat(Stat, float) {}
  static int GetInt(Stat) { return 0; }
  static float GetFloat(Stat) { return 0; }
};

}  // namespace game
