#pragma once

#include <array>

#include "core/prelude.h"

namespace game {

enum class Species { Human, Sedge, Android };
inline constexpr std::array AllSpecies{Species::Human, Species::Sedge, Species::Android};

/// The base of living things. It sits on the root of its item.
class AliveBehaviour : public Component {
 public:
  /// The living thing that registered exactly this object, or none.
  static Ref<AliveBehaviour> AliveByTransform(Ref<GameObject> root);

  virtual bool IsAlive() const = 0;

 protected:
  /// Throws if the object has a living thing already.
  void AddToDictionary();
  void RemoveFromDictionary();
};

}  // namespace game
