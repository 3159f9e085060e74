#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Sends the signals it gets through the air, to every other transmitter tuned to the same channel name,
/// whose wires pass them on. Each single signal is announced with a short tone made from the name.
class TransmitterBehaviour : public Component {
 public:
  /// Those in the scene, in the order they came.
  static const std::vector<Ref<TransmitterBehaviour>>& All();

  std::string Channel = "0";
  /// Blinks on sending.
  Ref<SpriteRenderer> Light;
  Ref<WorldText> ChannelLabel;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Use(const ActivationPropagation& signal);
  void UseContinuous(const ActivationPropagation& signal);

  void SetChannel(std::string channel);
  /// Whether the signal has already passed a transmitter of this channel, this one included.
  bool IsLooping(const ActivationPropagation& signal) const;

  /// The tone of a channel name, made from its first eight characters: a twenty-fifth of a second per
  /// character, each a square-ish beep that fades in. The same for as long as the game runs.
  static Asset<AudioClip> ToneOf(std::string_view channel);

 private:
  template <class Message>
  void Transmit(const ActivationPropagation& signal);
  Routine Blink();

  Asset<AudioClip> channelSound;
  Ref<game::PhysicalBehaviour> physicalBehaviour;
  RoutineHandle blinking;
};

}  // namespace game
