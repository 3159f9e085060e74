#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/render/sorting.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A place in the drawing order.
struct Sorting {
  SortingLayer layer = SortingLayer::Default;
  int order = 0;

  bool operator==(const Sorting&) const = default;
};

namespace Utils {

/// With `includeChildren`, also the children tagged "RecursiveLayerChild", and theirs that are.
void SetLayer(Ref<GameObject> object, Layer layer, bool includeChildren = true);

/// The sorting of the renderer on the higher layer; of `b` on equal layers, whatever their orders.
/// Either may be missing.
Sorting GetTopMostLayer(Ref<SpriteRenderer> a, Ref<SpriteRenderer> b);

/// Replaces the object's colliders by one traced from its sprite.
void FixColliders(Ref<GameObject> object);

/// "Arm/Hand": the names from below the root down to the object. A root gives its own name.
std::string GetHierachyPath(Ref<GameObject> object);

}  // namespace Utils
}  // namespace game
