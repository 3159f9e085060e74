/*
 * Copies the layer of the parent's sprite to the object's own renderers before each draw, with the
 * order shifted by the offset. The renderers are gathered once on creation, while the parent's
 * sprite is looked up again whenever the parent changes.
 */
#include "core/joints/sorting_layer_child.h"

#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "state/skip_serialisation.h"

namespace game {

ENUM(SortingLayerChild::SortBehaviour, Behind, Same, Above);

COMPONENT(SortingLayerChild) {
  type.Mark(SkipSerialisationAttribute{});
  type.Authored(FIELDS(Behaviour, Offset));
}

void SortingLayerChild::OnCreate() {
  // Called by hand to find the sprite of the parent that the object starts with.
  OnParentChanged();
  if (const auto sprite = object->GetComponent<SpriteRenderer>()) renderers.push_back(sprite);
  if (const auto line = object->GetComponent<LineRenderer>()) renderers.push_back(line);
  if (const auto particles = object->GetComponent<ParticleSystem>()) renderers.push_back(particles);
  if (const auto text = object->GetComponent<WorldText>()) renderers.push_back(text);
}

void SortingLayerChild::OnParentChanged() {
  const Ref<GameObject> parent = object->Parent();
  parentRenderer = parent ? parent->GetComponent<SpriteRenderer>() : nullptr;
}

void SortingLayerChild::OnBeforeDraw() {
  // Without a sprite on the parent, the renderers keep the layer and order they have.
  if (!parentRenderer) return;
  for (Ref<Renderer> renderer : renderers) {
    if (!renderer) continue;
    renderer->sortingLayer = parentRenderer->sortingLayer;
    // For a parent at 5 and an Offset of 2, Above gives 7, Behind 3 and Same 5.
    renderer->sortingOrder = parentRenderer->sortingOrder + SignedOffset();
  }
}

int SortingLayerChild::SignedOffset() const {
  if (!OffsetIsApplicable()) return 0;
  return Behaviour == SortBehaviour::Above ? Offset : -Offset;
}

}  // namespace game
