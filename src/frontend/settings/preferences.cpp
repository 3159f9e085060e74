/*
 * Fills and saves the one record of preferences, going field by field through the reflected
 * members of `Preferences`. `Load` first takes what the key-value store holds, then replaces the
 * whole record with what `Parse` makes of "config.json", if that file exists. `Save` prints the
 * record back to the file only, so the key-value store is read but not written here. Errors met
 * while reading or writing the file end in the log.
 */
#include "frontend/settings/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/base/numbers.h"
#include "engine/math/scalar.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/platform/store.h"
#include "engine/reflect/json.h"
#include "engine/render/text/utf8.h"

namespace game {
namespace {

/// By its exact name, or else whatever the letter case.
const Member* FindField(const std::string& name) {
  // The exact pass comes first, so names that differed only in case would still each find their
  // own member.
  const TypeInfo& type = TypeOf<Preferences>();
  if (const Member* exact = type.FindMember(name)) return exact;
  const std::string lower = utf8::ToLower(name);
  for (const Member& member : type.members) {
    if (utf8::ToLower(member.name) == lower) return &member;
  }
  return nullptr;
}

// Starts from the defaults in the header, so a member that the file lacks gets its default there
// and not the value from the key-value store. Names that match no field are skipped, and so vanish
// from the file with the next `Save`.
Preferences Parse(const std::string& text) {
  // Nothing deeper is read, and copying a deeply nested value would overflow the stack.
  const Json file = Json::parse(text, [](int depth, Json::parse_event_t, Json&) { return depth <= 2; });
  // Malformed text has already thrown in `parse`. This stops well-formed text such as `[]` or `3`,
  // which has no named members to read.
  if (!file.is_object()) throw std::runtime_error("the file does not hold a JSON object");

  Preferences record;
  for (const auto& [name, value] : file.items()) {
    const Member* field = FindField(name);
    if (!field) continue;
    Within(name, [&, &value = value] {
      if (field->name == "Resolution" && value.is_object()) {
        // Other releases write more members than these.
        ReadMemberJson({{"x", value.value("x", Json(0))}, {"y", value.value("y", Json(0))}}, *field, &record);
      } else {
        // A `Resolution` that is not an object, such as a null, comes this way too.
        ReadMemberJson(value, *field, &record);
      }
    });
  }
  return record;
}

std::string Print(const Preferences& record) {
  Json file = Json::object();
  for (const Member& field : TypeOf<Preferences>().members) {
    // Enumerations are written as their numbers, so `BloomMode::Fancy` is stored as 2. Renumbering
    // an enumeration would change the meaning of files already saved.
    file[field.name] = field.type->kind == TypeKind::Enum
                           ? Json(field.type->ReadInteger(field.Address(&record)))
                           : WriteMemberJson(field, &record);
  }
  return file.dump(2);
}

/// "1920x1080"
std::optional<ScreenSize> ParseResolution(std::string_view text) {
  // A second cross ends the height: "1920x1080x60" gives the width 1920, then "1080x60" is cut to
  // 1080. Without a cross, or with a part that is no number, there is no resolution.
  const size_t cross = text.find('x');
  if (cross == text.npos) return {};
  const std::string_view rest = text.substr(cross + 1);
  const auto width = ParseInt(text.substr(0, cross));
  const auto height = ParseInt(rest.substr(0, rest.find('x')));
  if (!width || !height) return {};
  return ScreenSize{*width, *height};
}

}  // namespace

std::filesystem::path UserPreferenceManager::PreferencePath() {
  return host::PersistentFolder() / "config.json";
}

void UserPreferenceManager::Load() {
  Store& store = Service<Store>();
  // Set first, because those who listen to the log read the preferences.
  if (std::exchange(store.loaded, true)) return;
  // This record stands if the file is missing or bad. `Parse` returns a finished record or throws,
  // so a failure halfway through the file cannot leave the two mixed.
  store.record = LoadFromLegacyStorage();
  try {
    if (std::filesystem::exists(PreferencePath())) store.record = Parse(ReadFile(PreferencePath()));
  } catch (const std::exception& failure) {
    LogError("Failed to load preferences file: {}", failure.what());
  }
}

void UserPreferenceManager::Save() {
  try {
    // `Current` loads the record if need be, so a save that comes before any read does not put
    // bare defaults over the file.
    WriteFile(PreferencePath(), Print(Current()));
  } catch (const std::exception& failure) {
    LogError("Failed to save preferences file: {}", failure.what());
  }
}

Preferences UserPreferenceManager::LoadFromLegacyStorage() {
  // Only the exact text "on" counts as true; a stored "ON" or "1" reads as false.
  const auto isOn = [](std::string_view key, std::string_view absent) {
    return store::GetString(key, absent) == "on";
  };
  // Fields not set below keep the header's defaults. Some of those set here start differently on a
  // first run: `TracerBullets` is true in the header but off here, and `CollisionQuality` is
  // `Dynamic` there but `Discrete` here.
  Preferences record;
  record.DropOnDeath = isOn("dropOnDeath", "on");
  record.LimbCrushing = isOn("crushing", "on");
  record.TracerBullets = isOn("tracers", "off");
  record.FancyEffects = isOn("extraDecals", "on");
  record.Decals = isOn("decals", "on");
  record.ClampVolume = isOn("clampVolume", "on");
  record.ShowOutlines = isOn("showOutlines", "on");
  record.LogDebugMessages = isOn("logDebug", "off");
  record.Lighting = isOn("lighting", "on");
  record.VSync = isOn("vsync", "off");
  record.ShowFramerate = store::GetString("showFramerate") == "enabled";

  record.Background = store::GetInt("background", 0);
  record.ZoomSensitivity = store::GetFloat("zoomSensitivity", 1);
  record.MasterVolume = store::GetFloat("master", 1);
  record.SfxVolume = store::GetFloat("sfx", 1);
  record.UserInterfaceVolume = store::GetFloat("userInterface", 1);
  record.AmbienceVolume = store::GetFloat("ambience", 1);
  record.ShakeIntensity = store::GetFloat("shakeIntensity", 1);
  record.SlowMotionSpeed = store::GetFloat("slowMoSpeed", 20);
  record.CrushForceMultiplier = store::GetFloat("crushForce", 1);
  record.PhysicsIterations = RoundToInt(store::GetFloat("physicsIterations", 16));

  const std::string antiAliasing = store::GetString("aa");
  record.SMAA = antiAliasing == "2x" || antiAliasing == "4x" || antiAliasing == "8x";
  record.CollisionQuality = store::GetString("collision") == "continuous" ? CollisionQuality::Continuous
                                                                          : CollisionQuality::Discrete;
  const std::string bloom = store::GetString("bloom");
  // Any text but "off" and "fast" gives `Fancy`.
  record.BloomMode = bloom == "off" ? BloomMode::Off : bloom == "fast" ? BloomMode::Fast : BloomMode::Fancy;
  record.Resolution = ParseResolution(store::GetString("resolution"));
  return record;
}

}  // namespace game
