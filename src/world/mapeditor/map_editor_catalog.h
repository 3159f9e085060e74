#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Image;
class Prefab;
class Sprite;
}  // namespace engine

namespace game {

class HasTooltipBehaviour;

/// Something the map editor's catalog offers.
class MapEditorAsset : public Resource {
 public:
  /// A few lines.
  std::string Description;
  Asset<Sprite> ViewSprite;
  Asset<engine::Prefab> Prefab;
};

/// One entry of the map editor's catalog.
class MapItemBehaviour : public Component {
 public:
  Asset<game::MapEditorAsset> MapEditorAsset;
  Ref<engine::Image> Image;
  Ref<HasTooltipBehaviour> TooltipBehaviour;

  void OnFirstFrame() override;
};

/// Marks the map editor's catalog panel.
class MapEditorCatalog : public Component {};

}  // namespace game
