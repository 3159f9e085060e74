#pragma once

#include <array>
#include <vector>

#include "core/prelude.h"
#include "engine/physics/collision.h"
#include "machines/linkage/mechanism.h"

namespace engine {
class Joint;
class Rigidbody;
}  // namespace engine

namespace game::Harrowick::Linkage {

/// Holds the component that the solver puts on each body it couples, so that only the solver adds it.
class LinkedBody_NoManualAdd {
 public:
  class LinkedBody : public Component {
   public:
    /// Freeze flags, as `TransferConstraints` takes them.
    static constexpr int kFreezeX = 1;
    static constexpr int kFreezeY = 2;
    static constexpr int kFreezeRotation = 4;

    /// One scratch buffer for the contact reports of every linked body.
    static inline std::array<ContactPoint, 20> contactCache;

    std::vector<Ref<Joint>> joints;  // every joint on its own object
    Ref<Rigidbody> rigid;
    Vec2 summedForce;  // impulse gathered since the last step
    float summedTorque = 0;
    bool lockX = false;
    int mechanismX = 0;
    float leverageX = 0;  // 0: not linked
    bool lockY = false;
    int mechanismY = 0;
    float leverageY = 0;
    bool lockR = false;
    int mechanismR = 0;
    float leverageR = 0;       // radians per unit
    float referenceAngle = 0;  // radians, when attached
    float trackedAngle = 0;    // radians, followed across whole turns
    Vec2 referencePos;         // when attached
    Vec2 mechX{1, 0};          // the X coupling direction
    Vec2 mechY{0, 1};
    Vec3 forcesApplied;        // gathered along X, along Y, and about its centre
    Vec3 forcesRedistributed;  // given back, likewise
    Link::Axis linkedAxes{};

    void OnCreate() override;
    void OnMoved() override;
    void OnCollisionEnter2D(const Collision& collision) { SumForcesAndTorques(collision); }
    void OnCollisionStay2D(const Collision& collision) { SumForcesAndTorques(collision); }

    /// Takes the rigid body and the joints of its own object.
    void Validate();
    void UpdateMechanismAxes();
    /// The solver, not the engine, holds the axes of `mask` that the engine froze.
    void TransferConstraints(int mask);
    void SumForcesAndTorques(const Collision& collision);
    /// Takes the present pose as the reference once it was put somewhere by hand.
    void RebaseIfMoved();

   private:
    bool moved = false;
  };
};

}  // namespace game::Harrowick::Linkage
