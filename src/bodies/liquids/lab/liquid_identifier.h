#pragma once

#include <string>
#include <vector>

#include "bodies/liquids/blood_container.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class ActivationPropagation;
class LiquidContainerController;
class PhysicalBehaviour;

/// Scans what it holds and lists each liquid's share on its screen, largest first. It shows how much it
/// holds, in litres, all the while.
class LiquidIdentifierBehaviour : public BloodContainer {
 public:
  /// A scan or a flush is running.
  bool isBusy = false;

  Asset<AudioClip> FlushSound;
  /// One of them plays as a scan starts.
  std::vector<Asset<AudioClip>> Clips;
  std::vector<Ref<SpriteRenderer>> Lights;
  Ref<WorldText> TextMesh;
  Ref<WorldText> StateMesh;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<LiquidContainerController> LiquidContainer;

  Vec2 Limits() const override { return {0, 7}; }
  bool AllowsOverflow() const override { return false; }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);
  void TryFlush();
  void Scan();

  /// The screen's list of what it holds.
  std::string DescribeContents();
  /// "2.5 LITER": the total in litres, rounded up to a tenth.
  std::string DescribeTotal() const;

 private:
  Routine Scanning();
  Routine Flushing();
  void SetLights(bool on);
  void Show(std::string_view text);
};

}  // namespace game
