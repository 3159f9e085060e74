#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A screen that shows a line of text that the player types. On while nobody switches it off.
class DisplayBehaviour : public Component {
 public:
  /// A text that sets something off when it is typed in exactly.
  struct TotallyNotAnEasterEgg {
    std::string Match;
    engine::Event<> Event;
  };

  /// Of a new display, one in this many starts with a random text from `randomStartStrings`.
  static constexpr float kRandomStartChance = 0.1f;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// The screen's glow.
  Ref<SpriteRenderer> Light;
  Ref<WorldText> TextMesh;
  /// A loop heard while it is on, if it has one.
  Ref<engine::AudioSource> Hum;
  std::string Value;
  bool Activated = true;
  std::vector<TotallyNotAnEasterEgg> DontMindMe;
  std::vector<std::string> randomStartStrings;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);

  /// Shows the glow and the text, and plays the hum, while it is on.
  void UpdateActivation();
  /// Writes `Value` into the text.
  void UpdateDisplay();
  /// As the player's dialog does: sets the text and raises the events of the records that match it.
  void SetText(const std::string& text);
};

/// Shows or hides a screen's glow, and the pools of light that hang below it with it.
void ShowScreen(SpriteRenderer& screen, bool shown);

}  // namespace game
