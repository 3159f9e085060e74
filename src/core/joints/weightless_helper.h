#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

/// Makes further rigid bodies of an item weightless together with the body on or above its object.
class WeightlessHelper : public Component {
 public:
  std::vector<Ref<Rigidbody>> Bodies;

  void OnCreate() override;
  void OnMakeWeightless();
  /// Gives back the masses that the bodies were created with.
  void OnMakeWeightful();

 private:
  std::vector<float> originalMass;
};

}  // namespace game
