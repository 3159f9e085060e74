#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct Shot;
struct Stabbing;

/// The older syringe: it leaves a poison component in the limb it lodges in, and in every limb around it
/// when it breaks, full or not. A class derived from it names the poison. The game's own syringes carry
/// liquids instead; this one lives on in saved objects.
class OldSyringeBehaviour : public Component {
 public:
  /// 64 values in -1..1, made on its first frame, that every poison it leaves shares.
  std::vector<float> Fingerprint;
  /// Found when it is created.
  Ref<SpriteRenderer> spriteRenderer;

  /// A class derived from `PoisonSpreadBehaviour`.
  virtual const TypeInfo& GetPoisonType() const = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnBeforeDraw() override;

  void Lodged(const Stabbing& stab);
  void Shot(const game::Shot& shot);
  void ExitShot(const game::Shot& shot);
  void Break(Vec2 velocity);
  void OnFragmentHit(float force);

  static constexpr int kFingerprintLength = 64;
  static std::vector<float> NewFingerprint();

 private:
  Routine BreakSoon();
  void BreakSyringe();
};

}  // namespace game
