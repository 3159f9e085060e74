#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "playtest/playtest.h"

namespace playtest {

/// What went wrong in a random run, and how to see it again.
struct RandomPlayFailure {
  std::uint64_t seed = 0;
  /// From 0; the action after which the fault showed.
  int action = 0;
  std::string what;
  /// Every action up to and including the one that failed.
  std::vector<std::string> actions;

  /// The seed, the action, the fault and the list, over several lines.
  std::string Describe() const;
};

/// A player who does anything at all in the sandbox, chosen from a seeded stream: spawns, drags, wires,
/// activates, resizes, flips, freezes, ignites, deletes, undoes, copies, saves, loads, pauses, clears the
/// room, and changes maps and settings. Each action goes through the game's own input where there is one.
/// After each, a few frames run, and the game must have logged no error, kept every body at a finite place
/// and speed and near its map, and not hung.
///
/// The same seed plays the same actions, so a player of that seed repeats a failure at action n - 1 with
/// `Play(n)`. A run that hangs or crashes cannot return its failure: a watchdog ends the process with the
/// seed, the action and the list once one action has run for `kHangSeconds`, and a crash prints the seed
/// and the action before the process dies.
class RandomPlayer : public Playtest {
 public:
  explicit RandomPlayer(std::uint64_t seed);
  ~RandomPlayer();

  /// Plays up to `count` actions; the first fault ends the run.
  std::optional<RandomPlayFailure> Play(int count);

  /// Seconds of wall time that one action with its frames may take before it counts as a hang.
  static constexpr double kHangSeconds = 20;
  /// Game seconds that a body may stay this far outside its map's bounds, in world units.
  static constexpr float kStrayDistance = 2000;
  static constexpr float kStraySeconds = 60;

 private:
  std::string PlayOne();
  std::optional<std::string> Check();

  std::string Spawn();
  std::string SpawnFromCatalog();
  std::string DragBody();
  std::string Connect();
  std::string ActivateBody();
  std::string UseContextMenu();
  std::string SelectAndPress();
  std::string PressWidget(std::string_view label);
  std::string ClickAnything();
  std::string ClearRoom();
  std::string ChangeEnvironment();
  std::string SaveContraption();
  std::string LoadContraption();
  std::string ChangeSettings();
  std::string CloseMenu();
  std::string ChangeMap();
  std::string ChangeMapByMenu();
  std::string Touch();
  std::string MoveCamera();
  std::string Wait();
  std::string BackToSandbox();

  int Number(int below) { return std::uniform_int_distribution(0, below - 1)(random); }
  float Between(float low, float high) { return std::uniform_real_distribution(low, high)(random); }
  bool Chance(float share) { return Between(0, 1) < share; }
  /// A point of the screen that shows the world rather than the interface.
  Vec2 SomeScreenPoint();
  Vec2 SomeWorldPoint();
  /// A live body of the scene, or none.
  Ref<GameObject> SomeBody();
  /// Where on the screen it is, or where it would be.
  Vec2 ScreenOf(Ref<GameObject> body) const;
  void TapAction(std::string_view action);
  std::string ChooseTool(std::string_view type);
  /// A visible widget within the box of `area`, if any.
  std::optional<std::string> ClickWidgetIn(Ref<GameObject> area);

  struct Watchdog;

  std::uint64_t seed;
  std::mt19937_64 random;
  std::unique_ptr<Watchdog> watchdog;
  /// The game time of the last check.
  float checkedAt = 0;
  /// Game seconds that each body has been astray.
  std::vector<std::pair<Ref<GameObject>, float>> strays;
};

}  // namespace playtest
