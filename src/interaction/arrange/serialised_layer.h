#pragma once

#include "core/prelude.h"

namespace game {

/// Keeps the place in the drawing order that the player gave a body.
class SerialisedLayerBehaviour : public Component {
 public:
  /// Puts the body back where its template had it.
  void RestoreOriginalSorting() {}
};

}  // namespace game
