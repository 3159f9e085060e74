#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "bodies/syringes/syringe_behaviour.h"

namespace game {

/// A syringe of a random pink mixture. Its fingerprint of 64 random numbers picks which kinds go in and how
/// much of each; being saved, it gives a copy or a reloaded syringe the same recipe, and an infinite one
/// refills the same mixture.
class PinkSyringe final : public SyringeBehaviour {
 public:
  static constexpr int kFingerprintLength = 64;

  struct Candidate {
    std::string_view id;
    /// It is picked when its fingerprint value is above this.
    float threshold;
  };
  /// Tested in this order in every pass over the fingerprint.
  static constexpr std::array<Candidate, 21> kCandidates{{
      {"INERT PINK LIQUID", 0.05f},
      {"VESTIBULAR POISON", 0.6f},
      {"MUSCLE POISON", 0.6f},
      {"NUMBING POISON", 0.6f},
      {"MIRRORISING AGENT", 0.85f},
      {"TRANSPARENCY AGENT", 0.85f},
      {"MASS AGENT", 0.95f},
      {"EXPLOSION POISON", 0.995f},
      {"CRUSHING POISON", 0.995f},
      {"BONE EATING POISON", 0.9f},
      {"LIFE SERUM", 0.9f},
      {"ULTRA STRENGTH SERUM", 0.6f},
      {"DURABILITY SERUM", 0.6f},
      {"REGENERATION SERUM", 0.8f},
      {"DISTORTION POISON", 0.9f},
      {"FREEZE POISON", 0.95f},
      {"INSTANT DEATH POISON", 0.99f},
      {"CIRCULATION POISON", 0.4f},
      {"ENHANCING SERUM", 0.4f},
      {"COMBUSTION AGENT", 0.95f},
      {"TISSUE DECONSTRUCTION AGENT", 0.95f},
  }};
  /// A fingerprint that never picks enough gives up after this many passes, empty.
  static constexpr int kMostPasses = 5000;

  struct Portion {
    const Liquid* l = nullptr;
    float amount = 0;
  };

  /// Values in -1..1. Saved, so it is made only once for a syringe and all its copies.
  std::vector<float> Fingerprint;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  std::optional<std::string_view> GetLiquidID() const override { return std::nullopt; }

  void CreateNewFingerprint();
  /// The next value, going round the fingerprint. The fingerprint must not be empty.
  float GetFingerprintValue();
  /// Worked out from the fingerprint on every first frame. A kind may be listed more than once.
  const std::vector<Portion>& Recipe() const { return liquids; }

 private:
  void FollowRecipe();

  std::vector<Portion> liquids;
  int fingerprintPosition = 0;
};

}  // namespace game
