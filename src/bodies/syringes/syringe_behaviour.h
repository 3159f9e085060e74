#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "bodies/liquids/blood_container.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class Liquid;
struct Penetration;
struct Shot;
struct Stabbing;

/// A hand-held holder of 1.4 units with a needle. Lodged in a limb or in anything else that holds liquid, it
/// pushes its contents in, or pulls theirs out, a little every physics step. An activation switches its mode
/// and makes a free syringe leap at a living thing in view; a hit bursts a filled one into a splash.
///
/// The item classes name the liquid that a new syringe is filled with.
class SyringeBehaviour : public BloodContainer {
 public:
  static constexpr float Capacity = 1.4f;  // units
  /// How far it looks for something to leap at.
  static constexpr float LeapRange = 15;

  /// Off, it is an infinite source: it refills itself every step and always pushes.
  bool Finite = false;
  bool CanToggleInfinite = true;
  PressureDirection PressureMode = PressureDirection::Push;
  /// Until the end of its first frame, which fills it.
  bool NewlySpawned = true;
  float TransferRate = 0.01f;  // units per physics step, to or from each holder it is lodged in
  /// What it leaps at, and what blocks its view.
  LayerMask CanSee;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnBeforeDraw() override;

  Vec2 Limits() const override { return {0, Capacity}; }
  PressureDirection Pressure() const override { return PressureMode; }
  bool AllowsOverflow() const override { return false; }

  /// The registry identifier of what a new one holds, or none.
  virtual std::optional<std::string_view> GetLiquidID() const = 0;

  virtual void Use(const ActivationPropagation& signal);
  virtual void Lodged(const Stabbing& stab);
  virtual void Dislodged(const Penetration& link);
  /// A bullet bursts it a moment after the hit; one that leaves it, a fragment or a break at once.
  virtual void Shot(const game::Shot& shot);
  virtual void ExitShot(const game::Shot& shot);
  virtual void Break(Vec2 velocity);
  virtual void OnFragmentHit(float force);

  /// The holders that the needle is in, in the order it entered them.
  const std::vector<Ref<BloodContainer>>& PushTargets() const { return pushTargets; }

 protected:
  /// The mode and infinite-source entries of the context menu. The first frame adds them.
  void AddButtons();
  /// Bursts it into a splash of its contents, unless it is empty.
  virtual void BreakSyringe();

 private:
  void AddPushTarget(Ref<BloodContainer> target);
  void Inject(BloodContainer& target);
  void Draw(BloodContainer& target);
  /// Leaps at a living thing in view, unless the needle is in something.
  void AttackNearby();
  void Fire(Vec2 direction, float force);
  Routine BreakSoon();

  Ref<SpriteRenderer> spriteRenderer;
  std::vector<Ref<BloodContainer>> pushTargets;
  const Liquid* spawnLiquid = nullptr;
};

/// The splash of a burst syringe: it doses every limb around it with what the syringe held.
class SyringeExplosionBehaviour : public Component {
 public:
  float Radius = 1;
  /// A copy of the kinds the syringe held, since the syringe is gone by the first frame.
  std::vector<const Liquid*> Liquids;
  /// The syringe's total over the number of its kinds.
  float Amount = 0.1f;
  Color Colour = colors::kWhite;
  /// The layers that take on `Colour`.
  std::vector<Ref<ParticleSystem>> Tinted;

  void OnFirstFrame() override;
};

}  // namespace game
