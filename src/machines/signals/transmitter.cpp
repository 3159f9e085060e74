/*
 * Passes signals without wires between transmitters whose channel names match. Transmitters enter
 * a shared list on creation and leave it on destruction, and `Transmit` walks that list. An
 * arriving signal is first checked by `IsLooping`, then sent on as a new signal from this object's
 * root. A single signal also blinks the lamp and plays a tone made from the channel name, which is
 * built once and shared.
 */
#include "machines/signals/transmitter.h"

#include <cmath>
#include <numbers>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/utf8.h"
#include "engine/render/text/world_text.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr size_t kToneCharacters = 8;
constexpr int kToneRate = 8000;            // samples a second
constexpr int kSamplesPerCharacter = 320;  // 0.04 s
constexpr float kToneVolume = 0.25f;
constexpr float kBlinkSeconds = 0.05f;

struct Transmitters {
  std::vector<Ref<TransmitterBehaviour>> transmitters;
};

/// The tones of channel names, kept for as long as the game runs.
struct Tones {
  OrderedMap<std::string, Asset<AudioClip>> uniqueSounds;
};

}  // namespace

COMPONENT(TransmitterBehaviour) {
  type.Saved(FIELDS(Channel));
  type.Authored(FIELDS(Light, ChannelLabel));
  type.Operations(METHODS(SetChannel));
  type.Receives<msg::Use>(&TransmitterBehaviour::Use);
  type.Receives<msg::UseContinuous>(&TransmitterBehaviour::UseContinuous);
}

const std::vector<Ref<TransmitterBehaviour>>& TransmitterBehaviour::All() {
  return Service<Transmitters>().transmitters;
}

Asset<AudioClip> TransmitterBehaviour::ToneOf(std::string_view channel) {
  // By characters, not bytes, so that a name in any script gets a beep for each of its first eight.
  std::u32string characters;
  while (!channel.empty() && characters.size() < kToneCharacters) characters += utf8::Pop(channel);
  const std::string name = utf8::Encode(characters);
  // Names that agree in their first eight characters share a tone. The reference points at a new,
  // empty entry if there was none, and the assignment at the end fills it.
  Asset<AudioClip>& tone = Service<Tones>().uniqueSounds[name];
  if (tone) return tone;
  std::vector<float> samples(kSamplesPerCharacter * characters.size());
  for (size_t k = 0; k < characters.size(); ++k) {
    // Uses the low byte of the character, giving 200 to 2240 Hz: "A" is 65 and sounds at 720 Hz.
    const float hz = float(characters[k] & 0xFF) * 8 + 200;
    for (int i = 0; i < kSamplesPerCharacter; ++i) {
      const size_t j = kSamplesPerCharacter * k + size_t(i);
      // Rounding leaves only -1, 0 and 1, a stepped wave in place of a smooth sine.
      const float wave = std::nearbyint(std::sin(hz * float(j) * 2 * std::numbers::pi_v<float> / kToneRate));
      // The volume climbs from 0 towards 0.25 within each character and drops back at the next,
      // which sets the beeps apart.
      samples[j] = float(i) / kSamplesPerCharacter * wave * kToneVolume;
    }
  }
  tone = AudioClip::Create(name + " clip", samples, kToneRate);
  return tone;
}

// Disabled transmitters stay listed: `Transmit` skips them, but `IsLooping` still counts them.
void TransmitterBehaviour::OnCreate() { Service<Transmitters>().transmitters.push_back(this); }

void TransmitterBehaviour::OnDestroy() { std::erase(Service<Transmitters>().transmitters, Ref(this)); }

void TransmitterBehaviour::OnFirstFrame() {
  // Applies the stored name to the label and the tone. The argument is a copy, so moving it back
  // into `Channel` is harmless.
  SetChannel(Channel);
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
  AddContextMenuButton(this, {"changeRadioChannel", "Edit channel", "Change the radio channel", [this] {
                                Utils::OpenTextInputDialog(Channel, this, &TransmitterBehaviour::SetChannel,
                                                           "Channel name", "Enter channel name");
                              }});
}

void TransmitterBehaviour::SetChannel(std::string channel) {
  Channel = std::move(channel);
  if (ChannelLabel) ChannelLabel->SetText(Channel);
  channelSound = Channel.empty() ? Asset<AudioClip>() : ToneOf(Channel);
}

void TransmitterBehaviour::OnEnable() {
  if (ChannelLabel) ChannelLabel->enabled = true;
}

void TransmitterBehaviour::OnDisable() {
  // A blink stopped halfway would leave the lamp on, so it is put out below.
  blinking.Stop();
  if (Light) Light->enabled = false;
  if (ChannelLabel) ChannelLabel->enabled = false;
}

bool TransmitterBehaviour::IsLooping(const ActivationPropagation& signal) const {
  if (!signal.HasPath()) return false;
  // A signal that has already been through a transmitter of this channel, this one included, must
  // not go out on it again, or two of them could pass it back and forth without end.
  for (Ref<TransmitterBehaviour> other : All())
    if (other->Channel == Channel && signal.Contains(other->object->Root())) return true;
  return false;
}

template <class Message>
void TransmitterBehaviour::Transmit(const ActivationPropagation& signal) {
  // A copy, since a receiver may make or destroy transmitters.
  const std::vector<Ref<TransmitterBehaviour>> all = All();
  for (Ref<TransmitterBehaviour> other : all) {
    // The null test is for transmitters destroyed by an earlier receiver in this loop. Names must
    // match in full, though tones use only eight characters.
    if (!other || other == this || !other->enabled || other->Channel != Channel) continue;
    other->object->Send<Message>(signal);
  }
}

void TransmitterBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled || IsLooping(signal)) return;
  // Without this, the earlier blink would put the lamp out too soon during the new one.
  blinking.Stop();
  blinking = StartRoutine(Blink());
  Transmit<msg::Use>(ActivationPropagation::FromSource(object->Root(), signal.Channel, object));
}

void TransmitterBehaviour::UseContinuous(const ActivationPropagation& signal) {
  if (!enabled || IsLooping(signal)) return;
  // No blink or tone here, as these signals repeat for as long as the source is held.
  Transmit<msg::UseContinuous>(ActivationPropagation::FromSource(object->Root(), signal.Channel));
}

Routine TransmitterBehaviour::Blink() {
  // The tone lasts up to 0.32 s and so may outlast the blink of 0.05 s.
  if (channelSound && physicalBehaviour) physicalBehaviour->PlayClipOnce(channelSound);
  if (Light) Light->enabled = true;
  co_await Seconds(kBlinkSeconds);
  if (Light) Light->enabled = false;
}

}  // namespace game
