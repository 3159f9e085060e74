/*
 * Scores from 0 to 1 how well the object's upright matches `CorrectUp`.
 */
#include "machines/power/antenna.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(AntennaBehaviour) {
  type.Saved(FIELDS(CorrectUp, Fuzziness));
  type.Operations(METHODS(GetSignalStrength));
}

float AntennaBehaviour::GetSignalStrength() const {
  const Vec2 right = object->Right();
  const float across = std::abs(Dot(CorrectUp, right));
  const float sharpness = Fuzziness + 1;
  const float strength = std::pow(1 - std::pow(across, sharpness), 4 * sharpness);
  // Rounding can push `across` past 1, and a negative base under a fractional power is not a
  // number.
  return std::isnan(strength) ? 0 : strength;
}

}  // namespace game
