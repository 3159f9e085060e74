#pragma once

#include <string>

namespace game {

/// What is known of one mod. The object itself is the mod's identity in every per-mod table.
struct ModMetaData {
  std::string Name = "Mod";
  std::string Author;
  bool Active = true;
  std::string UGCIdentity;         // blank for a local mod
  std::string CreatorUGCIdentity;  // under which its author published it
  bool HasErrors = false;
  std::string ModVersion = "1.0";
  /// The game version it was made for.
  std::string ForGameVersion;
  /// The mod's folder.
  std::string MetaLocation;
  /// Once the loader has run its start.
  bool Initialised = false;

  /// "Ann-Tanks-local": how saved contraptions name the mods they need.
  std::string GetUniqueName() const;
};

}  // namespace game
