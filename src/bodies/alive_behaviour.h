#pragma once

#include <array>
#include <unordered_map>

#include "core/prelude.h"

namespace game {

enum class Species { Human, Sedge, Android };
inline constexpr std::array AllSpecies{Species::Human, Species::Sedge, Species::Android};

/// The base of living things. It sits on the root of its item.
class AliveBehaviour : public Component {
 public:
  /// The living thing that registered exactly this object, or none.
  static Ref<AliveBehaviour> AliveByTransform(Ref<GameObject> root);
  /// Every living thing of the scene, by its object. In no particular order.
  static const std::unordered_map<Ref<GameObject>, Ref<AliveBehaviour>>& AllLiving();

  virtual bool IsAlive() const = 0;

 protected:
  /// Throws if the object has a living thing already.
  void AddToDictionary();
  void RemoveFromDictionary();
};

}  // namespace game
