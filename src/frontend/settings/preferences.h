#pragma once

#include <filesystem>
#include <optional>

#include "core/prelude.h"
#include "engine/base/service.h"
#include "engine/scene/event.h"
#include "frontend/localization/language.h"

namespace engine {
struct Member;
}

namespace game {

// The numbers of these are stored in the file.
enum class CollisionQuality { Discrete, Continuous, Dynamic };
enum class GoreShaderMode { Default, Legacy };
enum class BloomMode { Off, Fast, Fancy };
enum class TemperatureUnit { Celsius, Fahrenheit, Kelvin };
enum class TonemappingMode { Modern, Legacy };

/// In pixels.
struct ScreenSize {
  int x = 0;
  int y = 0;

  bool operator==(const ScreenSize&) const = default;
};

/// Everything the player can set, in the order of "config.json". Values come from that file unclamped:
/// expect any number, in the enumerations too.
struct Preferences {
  game::CollisionQuality CollisionQuality = game::CollisionQuality::Dynamic;
  bool StopAnimationOnDamage = false;
  bool DropOnDeath = true;
  float ShakeIntensity = 1;
  bool ShowOutlines = true;
  float SlowMotionSpeed = 20;  // percent
  bool AmbientTemperatureTransfer = false;
  int PhysicsIterations = 16;
  bool ShowModLoadingFreeze = true;
  bool GorelessMode = false;
  bool Blood = true;  // only stored
  bool ProceduralFragments = false;
  float FragilityMultiplier = 1;
  bool LimbCrushing = true;
  bool BrainDamage = true;
  bool LimbOverflowExplosion = false;  // only stored
  GoreShaderMode GoreMode = GoreShaderMode::Default;
  bool AutoHealWounds = true;
  bool ChunkyShotParticles = true;
  bool DismembermentLooseTissue = true;
  float CrushForceMultiplier = 1;
  game::BloomMode BloomMode = game::BloomMode::Fancy;
  bool TracerBullets = true;
  bool FancyEffects = true;
  bool Decals = true;
  bool Lighting = true;
  float MasterVolume = 1;
  float SfxVolume = 1;
  float UserInterfaceVolume = 1;
  float AmbienceVolume = 1;
  float AmbienceHighpassCutoff = 90;  // hertz
  bool ClampVolume = true;
  bool DistantSoundEffects = true;
  bool LogDebugMessages = false;
  bool ShowFramerate = false;
  float ZoomSensitivity = 1;
  int ThermalVisionUpdateRate = 25;  // hertz
  bool DeleteWireByContextMenu = true;
  game::TemperatureUnit TemperatureUnit = game::TemperatureUnit::Celsius;
  bool VSync = false;
  bool SMAA = false;
  game::TonemappingMode TonemappingMode = game::TonemappingMode::Modern;
  float Brightness = 100;  // percent
  float RenderScale = 1;   // only stored
  int FramerateLimit = 144;
  bool SimplifiedBackground = false;
  int Background = 0;
  game::Language Language = game::Language::English;
  std::optional<ScreenSize> Resolution;
  bool ShowTutorial = false;
  float ToyboxSizeOffset = 806.6f;  // the catalog panel's width, in interface units
  /// The player has chosen a language; until then it follows the system's.
  bool PlayerLanguage = false;

  bool operator==(const Preferences&) const = default;
};

/// Holds the one record of preferences, and keeps it in "config.json" in the persistent folder.
class UserPreferenceManager {
 public:
  /// Loaded on first use, and cheap enough to call wherever a value is needed. A change is seen at
  /// once by everyone, and reaches the file with the next `Save`.
  static Preferences& Current() {
    Store& store = Service<Store>();
    if (!store.loaded) [[unlikely]]
      Load();
    return store.record;
  }

  /// Reads the file, unless that has been done. A bad one is logged, and replaced by the next `Save`.
  static void Load();
  /// A failure is logged.
  static void Save();
  /// What an older release left in the key-value store; on a fresh profile, the values of a first run.
  static Preferences LoadFromLegacyStorage();
  static std::filesystem::path PreferencePath();

  /// Raised by the settings screen with the field it has changed. Listeners test its `name`.
  static Event<Member>& OnSettingsChangedEvent() { return Service<Store>().changed; }

 private:
  struct Store {
    Preferences record;
    bool loaded = false;
    Event<Member> changed;
  };
};

}  // namespace game
