#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/base/guid.h"

namespace engine {
class Collider;
class FrictionJoint;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// The base of blades that sink into whatever they overlap, from any side. Each victim passes through the
/// edge and is held by a friction joint, which is weak while the blade cuts.
class SoftBlade : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Where it looks for victims.
  engine::LayerMask LayerMask;
  /// The victims as a snapshot keeps them.
  std::vector<Guid> SerialisableVictims;

  int VictimCount() const { return static_cast<int>(softConnections.size()); }

  void OnDestroy() override { ReleaseAll(); }
  void OnBeforeSerialise();
  void OnAfterDeserialise(const std::vector<Ref<GameObject>>& rebuilt);

 protected:
  /// `logName` stands for the blade in warnings. It sees at most `maxOverlaps` colliders in a step.
  SoftBlade(const char* logName, int maxOverlaps) : logName(logName), maxOverlaps(maxOverlaps) {}

  virtual Ref<Collider> Edge() const = 0;
  /// Each overlap with another item, before either of the next two.
  virtual void OnTouch(game::PhysicalBehaviour& /*body*/) {}
  /// While cutting, for a body that it does not hold: whether to enter it.
  virtual bool Bite(game::PhysicalBehaviour& body, Ref<Collider> collider) = 0;
  /// In each step, for a victim that it still holds.
  virtual void OnHold(game::PhysicalBehaviour& /*victim*/, Vec2 /*point*/) {}
  virtual void OnEnter(game::PhysicalBehaviour& /*victim*/, Vec2 /*point*/) {}
  virtual Vec2 GetHitPoint(const Collider& collider) const;

  /// Once per physics step. True if it held on to any earlier victim.
  bool ProcessSoftConnections(bool shouldCut, float connectionStrength);
  void ReleaseAll();
  /// Rolls the small chance of a step to sever, which grows with the blade's charge.
  bool TrySlice(game::PhysicalBehaviour& victim) const;

 private:
  struct SoftConnection {
    Ref<FrictionJoint> joint;  // on the victim's object
    Ref<game::PhysicalBehaviour> phys;
    Ref<Collider> coll;
    bool shouldBeDeleted = false;

    bool IsIntact() const;
    void Grip(Vec2 point, float strength) const;
  };

  SoftConnection* FindConnection(Ref<game::PhysicalBehaviour> victim);
  void SoftConnect(game::PhysicalBehaviour& victim, Ref<Collider> collider, float strength);
  void ReleaseMarked();

  const char* logName;
  int maxOverlaps;
  std::vector<SoftConnection> softConnections;
};

}  // namespace game
