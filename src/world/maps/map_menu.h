#pragma once

// The menu page on which a map is chosen.

#include "world/maps/map.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UiCoverImage;

/// The list of maps. It is rebuilt whenever its page is shown.
class MapSelectionMenuBehaviour : public Component {
 public:
  /// Listed after the registered ones.
  std::vector<Asset<Map>> Maps;
  /// An entry, with a `MapViewBehaviour`.
  Asset<Prefab> MapViewPrefab;
  /// Makes the list as wide as its entries.
  bool AutoAdjustContainerSize = false;
  float WidthPerItem = 300;
  float SpacingPerItem = 12;

  void RegenerateView();
};

/// An entry of the list: a tap chooses its map, and a double tap enters it. The first child shows the
/// thumbnail.
class MapViewBehaviour : public Component {
 public:
  Asset<game::Map> Map;
  Event<> OnSelect;

  void OnFirstFrame() override;
  void OnFrame() override;
  void Select();

 private:
  float clickHeat = 0;  // seconds
  bool alreadyLoaded = false;
};

/// A button that enters one particular map, through the `SceneSwitchBehaviour` beside it.
class MapSelectionBehaviour : public Component {
 public:
  Asset<game::Map> Map;

  void Switch();
};

class MapPreviewLargeImageBehaviour : public Component {
 public:
  Ref<engine::Image> Image;
  /// Shown while no map is chosen.
  Asset<Sprite> Fallback;
  /// Optional. Fits the picture to its frame again whenever it changes.
  Ref<UiCoverImage> Cover;

  void OnFrame() override;
};

/// Names the chosen map on the play button, and locks the button while there is none.
class PlayButtonMapNameBehaviour : public Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<Text> text;
  Ref<Button> button;
};

}  // namespace game
