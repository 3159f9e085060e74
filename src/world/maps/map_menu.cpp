/*
 * Lists the maps, records the one that is tapped, and shows that choice on the preview and the
 * play button. The choice lives in MapLoaderBehaviour::CurrentMap(): the list entries and
 * MapSelectionBehaviour write it, while the preview and the play button read it each frame, so no
 * event links them. Entering a map goes through the SceneSwitchBehaviour on the same object, after
 * the choice is stored.
 */
#include "world/maps/map_menu.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/shell/scene_switch.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/widgets/cover_image.h"
#include "world/maps/map_loader.h"

namespace game {
namespace {

// A second tap counts while the heat of the first is above the threshold.
constexpr float kTapHeat = 0.2f;
// Heat falls by 1 per second, so the second tap has 0.2 - 0.025 = 0.175 seconds to come.
constexpr float kDoubleTapThreshold = 0.025f;

}  // namespace

COMPONENT(MapSelectionMenuBehaviour) {
  type.Authored(FIELDS(Maps, MapViewPrefab, AutoAdjustContainerSize, WidthPerItem, SpacingPerItem));
  type.Receives<msg::OnPageSelected>(&MapSelectionMenuBehaviour::RegenerateView);
}

void MapSelectionMenuBehaviour::RegenerateView() {
  for (const Ref<GameObject> entry : object->Children()) Destroy(entry);

  std::vector<Asset<Map>> listed = MapRegistry::GetAllMaps();
  listed.insert(listed.end(), Maps.begin(), Maps.end());
  // Empty slots must go before entries are made, since an entry reads its map's name and thumbnail
  // without a test, and the width below counts the list.
  std::erase(listed, nullptr);
  for (const Asset<Map>& map : listed)
    Instantiate(MapViewPrefab, object)->GetComponent<MapViewBehaviour>()->Map = map;

  if (AutoAdjustContainerSize) {
    const auto count = static_cast<float>(listed.size());
    // Three entries take 300 × 3 + 12 × 2 = 924 by default. The Max keeps an empty list at 0
    // instead of minus one spacing.
    RectTransform::Of(*object).SetWidth(WidthPerItem * count + SpacingPerItem * Max(count - 1, 0));
  }
  UISoundBehaviour::Refresh();
}

COMPONENT(MapViewBehaviour) {
  type.Authored(FIELDS(Map, OnSelect));
  type.Operations(METHODS(Select));
}

void MapViewBehaviour::OnFirstFrame() {
  object->GetComponentInChildren<Text>()->SetText(Translated(Map->name));
  object->Child(0)->GetComponent<Image>()->sprite = Map->Thumbnail;
}

void MapViewBehaviour::OnFrame() { clickHeat = Clamp01(clickHeat - Time::Delta()); }

void MapViewBehaviour::Select() {
  // Stored before the switch, because MapLoaderBehaviour reads the choice as soon as it is
  // created.
  MapLoaderBehaviour::CurrentMap() = Map;
  OnSelect();
  // The flag is raised only by a tap that is hot enough, and it keeps further quick taps from
  // switching the scene again.
  if (clickHeat > kDoubleTapThreshold && !std::exchange(alreadyLoaded, true))
    object->GetComponent<SceneSwitchBehaviour>()->Switch();
  clickHeat = kTapHeat;
}

COMPONENT(MapSelectionBehaviour) {
  type.Authored(FIELDS(Map));
  type.Operations(METHODS(Switch));
}

void MapSelectionBehaviour::Switch() {
  MapLoaderBehaviour::CurrentMap() = Map;
  object->GetComponent<SceneSwitchBehaviour>()->Switch();
}

COMPONENT(MapPreviewLargeImageBehaviour) { type.Authored(FIELDS(Image, Fallback, Cover)); }

void MapPreviewLargeImageBehaviour::OnFrame() {
  const Asset<Map>& map = MapLoaderBehaviour::CurrentMap();
  const Asset<Sprite> shown = map ? map->Preview : Fallback;
  // This runs each frame, so the picture is fitted only when the sprite really differs.
  if (Image->sprite == shown) return;
  Image->sprite = shown;
  if (Cover) Cover->Fit();
}

COMPONENT(PlayButtonMapNameBehaviour) {}

void PlayButtonMapNameBehaviour::OnCreate() {
  text = object->GetComponentInChildren<Text>();
  button = object->GetComponentInChildren<Button>();
}

void PlayButtonMapNameBehaviour::OnFrame() {
  const Asset<Map>& map = MapLoaderBehaviour::CurrentMap();
  text->SetText(map ? fmt::format(fmt::runtime(LocalizedString("Enter {0}").value()), Translated(map->name))
                    : LocalizedString("Select a chamber").value());
  text->color = {0, 0, 0, map ? 1 : 0.5f};
  button->SetInteractable(static_cast<bool>(map));
}

}  // namespace game
