#pragma once

#include <optional>

#include "core/prelude.h"

namespace engine {
struct Collision;
}

namespace game {

/// Scrubs the marks near it off whatever it touches or slides over.
class SoapBehaviour : public Component {
 public:
  void OnCollisionEnter2D(const Collision& collision);
  void OnCollisionStay2D(const Collision& collision);

 private:
  /// Where it last cleaned.
  std::optional<Vec2> lastPosition;
};

}  // namespace game
