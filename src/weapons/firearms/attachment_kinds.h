#pragma once

#include "weapons/firearms/attachment.h"

namespace game {

/// Narrows the gun's spread. With a laser on the same object it is a laser sight, lit while mounted.
class ScopeAttachmentBehaviour final : public FirearmAttachmentBehaviour {
 public:
  int AccuracyPercent = 25;

  void OnConnect() override;
  void OnDisconnect() override;
  void OnEMPHit() { SwitchLaserSight(false); }

 private:
  float SpreadFactor() const { return 1 - static_cast<float>(AccuracyPercent) / 100; }
  void SwitchLaserSight(bool on);
};

/// Bullets heat and char what they enter, and may set it alight.
class IncendiaryAttachmentBehaviour final : public FirearmAttachmentBehaviour {
 public:
  float FireChance = 10;  // per cent

  void OnHit(const BallisticsEmitter::CallbackParams& hit) override;
};

/// Bullets explode at their first hit.
class ExplosiveAttachmentBehaviour final : public FirearmAttachmentBehaviour {
 public:
  /// Range and force are those for a cartridge of damage 10, and grow with it.
  ExplosionCreator::ExplosionParameters ExplosionParams;

  static ExplosionCreator::EffectSize GetSizeForDamage(float damage);

  void OnConnect() override;
  void OnDisconnect() override;
};

class FlashlightAttachmentBehaviour final : public FirearmAttachmentBehaviour {
 public:
  std::vector<Ref<SpriteRenderer>> Lights;

  void OnConnect() override { Shine(true); }
  void OnDisconnect() override { Shine(false); }
  void OnEMPHit() { Shine(false); }

 private:
  void Shine(bool on);
};

/// Charges the gun, and through it the bullets.
class BatteryAttachmentBehaviour final : public FirearmAttachmentBehaviour {
 public:
  /// Added in each physics step.
  float BaseCharge = 5;

  void OnPhysicsStep() override;
  void OnConnect() override { FirearmBehaviour->ApplyCharge = true; }
  void OnDisconnect() override { FirearmBehaviour->ApplyCharge = false; }
  void OnEMPHit();
};

}  // namespace game
