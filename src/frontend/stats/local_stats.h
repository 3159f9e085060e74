#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace game {

/// The statistics that are kept on this machine and shown in the menu.
class NonSteamStatManager {
 public:
  static constexpr std::string_view BodyCount = "BODY_COUNT";
  static constexpr std::string_view SpawnCount = "TOTAL_SPAWNED_ITEMS";
  static constexpr std::string_view NuclearExplosions = "NUCLEAR_EXPLOSIONS";
  static constexpr std::string_view EntitiesRevived = "ENTITIES_REVIVED";
  static constexpr std::string_view WiresLaid = "WIRES_LAID";
  static constexpr std::string_view ContraptionsSaved = "CONTRAPTIONS_SAVED";

  struct StatCollection {
    /// Belongs to this machine.
    StatCollection();

    /// Adds the statistic with the value `fallback` when it is absent.
    float GetStat(std::string_view key, float fallback = 0);
    void SetStat(std::string_view key, float value);
    bool HasStat(std::string_view key) const { return Stats.contains(key); }
    void Increment(std::string_view key, float delta = 1) { SetStat(key, GetStat(key) + delta); }

    /// A digest of the name of the machine that made it.
    std::string Identifier;
    std::map<std::string, float, std::less<>> Stats;
  };

  /// The live collection, which outlasts scenes.
  static StatCollection& Stats();

  /// "stats" in the persistent folder.
  static std::filesystem::path DefaultPath();
  /// A failure is logged, so that whatever else the caller has to save still is.
  static void SaveToFile(const std::filesystem::path& path = DefaultPath());
  /// A file that is corrupt or from another machine is deleted, and the live collection stays.
  static void LoadFromFile(const std::filesystem::path& path = DefaultPath());
};

}  // namespace game
