#pragma once

#include "bodies/liquids/blood_container.h"
#include "interaction/connections/wires/distance_wire.h"

namespace game {

class CardiopulmonaryBypassMachineBehaviour;
class CirculationBehaviour;
class HeartMonitorBehaviour;

/// The liquid conduit: a hose between two liquid holders. In every physics step it carries liquid from the
/// end with the higher measured pressure to the lower one and evens the pressures out; between two living
/// limbs it evens their blood flow too. It feeds a heart monitor its limb, and lets a bypass machine drive a
/// heart. It shows the colour of what last went through it, and which way that went.
///
/// End A is the body that carries it, end B the joint's far body. Nothing of it is saved: `Created` works it
/// all out again after loading.
class BloodWireBehaviour : public DistanceJointWireBehaviour {
 public:
  /// Units of liquid per second.
  static constexpr float TransferRate = 2;

  Ref<CirculationBehaviour> limbA;
  Ref<CirculationBehaviour> limbB;
  Ref<BloodContainer> containerA;
  Ref<BloodContainer> containerB;
  /// Towards end B is +1, towards end A -1. It fades to 0.
  float flow = 0;
  /// Of what went through it last. It fades to clear.
  Color color = colors::kClear;
  Ref<CardiopulmonaryBypassMachineBehaviour> cardiopulmonaryBypass;
  Ref<HeartMonitorBehaviour> heartMonitor;
  Ref<CirculationBehaviour> heartLimb;

  /// Both ends are limbs, and neither is an android's.
  bool AreBothLimbs = false;
  bool IsHeartRateWire = false;
  /// It joins a bypass machine to a heart that beat when it was made.
  bool IsCardiopulmonaryBypassWire = false;

  bool CanTransferBlood() const;

  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnDestroy() override;

  /// From whichever of the two has the higher measured pressure. `direction` is the way it shows when the
  /// liquid leaves `a`.
  void Transfer(BloodContainer& a, BloodContainer& b, float direction, float rate);
  /// Up to `rate` units, shared among the kinds in `from` by their amounts.
  void TransferLiquid(float rate, BloodContainer& from, BloodContainer& to, float direction);
  /// Pulls both measured pressures towards their mean, by `rate` of the way. Syringes use it too.
  static void AveragePressure(float rate, BloodContainer* from, BloodContainer* to);

 protected:
  void Created() override;
  void Tick() override;

 private:
  void ResolveEnds();
  void ConnectBypass();
  void FeedHeartMonitor();
  void DriveHeart();
  /// The end that the bypass machine acts on: A's limb if there is one.
  CirculationBehaviour* BypassLimb() const;

  /// Both ends on one body, or an end missing: it does nothing, and shows that in magenta.
  bool inert = false;
};

}  // namespace game
