#pragma once

#include "core/prelude.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace game {

inline constexpr int kTopmostOrder = std::numeric_limits<int>::max();

/// Gives the renderer's object a child named "Outline" that shows the same picture with `material`, in front
/// of everything else. Snapshots leave it out.
Ref<SpriteRenderer> CreateOutline(const SpriteRenderer& around, const Asset<Material>& material,
                                  int sortingOrder = kTopmostOrder);

/// Makes an outline fit what the renderer shows now.
void FitOutline(SpriteRenderer& outline, const SpriteRenderer& around);

}  // namespace game
