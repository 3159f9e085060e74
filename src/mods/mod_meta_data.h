#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What is known of one mod: its "mod.json" and what became of it in this run. The object itself is the
/// mod's identity in every per-mod table.
struct ModMetaData {
  std::string Name = "Mod";
  std::string Author;
  std::string Description;
  /// The mod's "README.txt", with the rich-text tags that could reach outside its entry made harmless.
  std::optional<std::string> RichReadme;
  std::string ModVersion = "1.0";
  /// The game version it was made for.
  std::string GameVersion = "1.26.6";
  /// Relative to the mod's folder.
  std::string ThumbnailPath = "thumb.png";
  /// The class whose operations "OnLoad", "Main" and "OnUnload" are run, as "Namespace.Class".
  std::string EntryPoint = "Mod.Mod";
  std::vector<std::string> Tags;
  /// Source files relative to the mod's folder, in the order they are compiled.
  std::vector<std::string> Scripts;
  bool Active = true;
  /// The folder of `MetaPath`; empty for a mod that was never found on disk.
  std::string MetaLocation;
  /// Blank for a local mod; written as null when empty.
  std::string UGCIdentity;
  std::string CreatorUGCIdentity;  // under which its author published it
  std::string MetaPath;
  /// The last compilation or load failed.
  bool HasErrors = false;
  /// The compiler's or the loader's message; empty when there is none.
  std::string Errors;

  /// The compiler refused its code as potentially harmful.
  bool Suspicious() const { return suspicious; }
  void SetSuspicious(bool value) { suspicious = value; }

  /// "Ann-Tanks-local": how saved contraptions name the mods they need, and what its compiled files are
  /// named after.
  std::string GetUniqueName() const;

  /// The persisted fields of a "mod.json", matched without regard to case; others keep their defaults.
  /// Throws std::exception at text that is no JSON object, or at a value of the wrong kind.
  static ModMetaData Parse(std::string_view json);
  /// Indented, with exactly the persisted fields in their order.
  std::string ToJson() const;

 private:
  bool suspicious = false;
};

}  // namespace game
