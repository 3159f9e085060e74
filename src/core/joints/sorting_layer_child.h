#pragma once

#include "core/prelude.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Keeps the sprite, line, particles and text of its object next to its parent's sprite in the drawing order.
class SortingLayerChild : public Component {
 public:
  enum class SortBehaviour { Behind, Same, Above };

  SortBehaviour Behaviour = SortBehaviour::Same;
  int Offset = 1;

  bool OffsetIsApplicable() const { return Behaviour != SortBehaviour::Same; }

  void OnCreate() override;
  void OnParentChanged() override;
  void OnBeforeDraw() override;

 private:
  int SignedOffset() const;

  SmallVector<Ref<Renderer>, 3> renderers;
  Ref<SpriteRenderer> parentRenderer;
};

}  // namespace game
