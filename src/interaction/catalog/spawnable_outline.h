#pragma once

#include <span>
#include <vector>

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct RotatedRectangle;

/// The ghost of what is about to be placed. While it shows, it follows the pointer.
class SpawnableOutlineBehaviour : public Component {
 public:
  static inline Ref<SpawnableOutlineBehaviour> Instance;

  /// A sliced sprite.
  Asset<Prefab> RectPrefab;

  void OnCreate() override;
  void OnAfterFrame() override;

  /// The rectangles are relative to the pointer.
  void SetOutline(std::span<const RotatedRectangle> rectangles);
  void Show(std::span<const RotatedRectangle> rectangles, bool flipped = false);
  void Hide() { object->SetActive(false); }

 private:
  std::vector<Ref<SpriteRenderer>> children;
};

}  // namespace game
