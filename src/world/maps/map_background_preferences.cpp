/*
 * Swaps the sprite, tiling and optional second layer of a map's background to match a user
 * preference. The first frame fetches the renderer and runs the handler once by hand, so the
 * picture fits before any change is reported; later changes arrive through the settings event
 * until OnDestroy unsubscribes. The picture paths come from a mark on the preference field itself,
 * while SettingsList supplies the tiling and the second layer for each value.
 */
#include "world/maps/map_background_preferences.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/setting_marks.h"

namespace game {
namespace {

constexpr std::string_view kBackgroundField = "Background";
const Symbol kTilling("_Tilling");

}  // namespace

STRUCT(MapBackgroundPreferences::Settings) { type.Authored(FIELDS(index, Tilling, BGSecond)); }

COMPONENT(MapBackgroundPreferences) {
  type.Authored(FIELDS(SettingsList));
  type.Runtime(FIELDS(renderer));
}

void MapBackgroundPreferences::OnFirstFrame() {
  renderer = object->GetComponent<SpriteRenderer>();
  const Member& field = PreferenceExtensions::GetField(kBackgroundField);
  if (field.marks.Find<DelegateAttribute>())
    UserPreferenceManager::OnSettingsChangedEvent().Add(this, &MapBackgroundPreferences::OnBackgroundChanged);
  OnBackgroundChanged(field);
}

void MapBackgroundPreferences::OnDestroy() { UserPreferenceManager::OnSettingsChangedEvent().Remove(this); }

void MapBackgroundPreferences::OnBackgroundChanged(const Member& field) {
  if (field.name != kBackgroundField) return;
  // Hiding every second layer first means that a value without an entry shows none of them; the
  // sprite then stays as it was.
  for (const Settings& entry : SettingsList) {
    if (entry.BGSecond) entry.BGSecond->SetActive(false);
  }
  const int value = UserPreferenceManager::Current().Background;
  const auto entry = std::find_if(SettingsList.begin(), SettingsList.end(),
                                  [value](const Settings& candidate) { return candidate.index == value; });
  if (entry == SettingsList.end()) return;

  // The first half of the list are the settings screen's previews; the pictures themselves follow.
  const ImageAttribute* images = field.marks.Find<ImageAttribute>();
  // The sign is tested before the cast below: with 6 paths, -1 would wrap round and come out as 2,
  // which is a preview.
  if (!images || value < 0) return;
  const std::vector<std::string>& paths = images->ImagesPath;
  // With 6 paths, value 1 gives 1 + 3 = 4, the second picture of the latter half, and value 3
  // gives 6, which is turned away.
  const size_t at = static_cast<size_t>(value) + paths.size() / 2;
  if (at >= paths.size()) return;
  if (renderer) {
    renderer->sprite = Load<Sprite>(paths[at]);
    if (renderer->material) renderer->material->values.SetFloat(kTilling, entry->Tilling);
  }
  if (entry->BGSecond) entry->BGSecond->SetActive(true);
}

}  // namespace game
