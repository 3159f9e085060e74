/*
 * Starts a random clip whenever the source is silent, so a shock that stops the sound makes the
 * radio skip to another pick on a later physics step.
 */
#include "machines/sound/radio.h"

#include "core/messages.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kSkipChance = 0.01f;
constexpr float kDetuneChance = 0.01f;
constexpr float kLeastPitch = 0.8f;
constexpr float kMostPitch = 1.2f;

}  // namespace

COMPONENT(RadioBehaviour) {
  type.Authored(FIELDS(clips));
  type.Receives<msg::Shocked>(&RadioBehaviour::Shocked);
}

void RadioBehaviour::OnCreate() { audioSource = object->GetComponent<AudioSource>(); }

void RadioBehaviour::OnPhysicsStep() {
  if (audioSource->IsPlaying() || clips.empty()) return;
  // Undoes the detuning of a shock, which therefore lasts no longer than the clip it hit.
  audioSource->pitch = 1;
  audioSource->clip = Utils::PickRandom(clips);
  audioSource->Play();
}

void RadioBehaviour::Shocked(Vec2) {
  // The two chances are rolled separately, so one shock may do both.
  if (Random::Value() < kSkipChance) audioSource->Stop();
  if (Random::Value() < kDetuneChance) audioSource->pitch = Random::Range(kLeastPitch, kMostPitch);
}

}  // namespace game
