#pragma once

#include <string>
#include <unordered_set>

#include "core/prelude.h"
#include "engine/physics/collision.h"

namespace engine {
class FixedJoint;
}

namespace game {

class LimbBehaviour;

/// A piece of armour that straps itself onto the limb it is made for when it touches it, and stops
/// colliding with whatever limb or armour it meets and with what its wearer holds.
class ArmorParachute : public Component {
 public:
  /// The object name of the limb that it fits, such as "Head".
  std::string armorPiece;
  int armorTier = 0;
  /// World units per second. A blow from a thing that is no limb moving slower than this to the right leaves
  /// it alone; any other puts it back on its strap.
  float stabResistance = 0;
  /// For `SpawnOtherParts`: the catalog item of a second piece, and how it is made.
  std::string otherName;
  /// A picture file, or empty for this piece's own sprite.
  std::string otherSprite;
  std::string otherPiece;
  float otherResist = 0;
  int otherTier = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnCollisionEnter2D(const Collision& collision);
  void OnCollisionExit2D(const Collision& collision);

  void Attach(Ref<LimbBehaviour> limb);
  /// Stops it colliding with `other`, once for each object.
  void Nocollide(Ref<GameObject> other);
  /// Makes the second piece of a set beside this one.
  void SpawnOtherParts();

  bool IsEquipped() const { return equipped; }

 private:
  /// Back on its strap: free of its parent, dynamic and joined.
  void Loosen();

  bool equipped = false;
  Ref<FixedJoint> joint;
  std::unordered_set<Ref<GameObject>> passedThrough;
};

}  // namespace game
