/*
 * Turns the charge and the spectrum of the playing track into sound settings, distortion, camera
 * shake, glow and burst heads. Signals and menu buttons move trackIndex and end in Play, which
 * hands the clip to the audio source. From then on the physics step does the work: it measures
 * perceivedVolume and chaos, compares the loudness with that of the step before, and lets
 * UpdateRenderer show the result. Song loaders and jukeboxes meet in the SongFolder service, which
 * a jukebox reads once, in its first frame.
 */
#include "machines/sound/jukebox.h"

#include <filesystem>

#include "bodies/alive_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/platform/host.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/localization/localized_format.h"
#include "frontend/stats/stat_manager.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/notifications.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

const Symbol kMusicVolume("_MusicVolume");
constexpr int kSpectrumBands = 256;
constexpr float kLoudnessScale = 27;
/// The engine's spectrum is of the clip's own samples; this brings the loud beats of our tracks up to 1.
constexpr float kSpectrumGain = 3;
constexpr float kLoudnessPower = 1.5f;
/// From this charge on, the music is heard at full volume everywhere.
constexpr float kChargeForEverywhere = 10;
constexpr float kChargeForFullChaos = 1000;
// Chaos is the charge over 1000, so shaking and bursting begin above a charge of 100.
constexpr float kLeastShakingChaos = 0.1f;
constexpr float kShakePerLoudness = 4;
/// A jump in loudness, times the chaos, that bursts heads.
constexpr float kBurstingBeat = 0.025f;
constexpr float kWinceIntensity = 150;
constexpr float kGlowBoost = 4;
/// Colliders that one loud beat reaches at most; any further are passed over.
constexpr int kMostEarsReached = 64;

// Floor rounds down below zero too, so -0.25 gives 0.75 and the result stays a valid gradient
// position.
float Repeat01(float x) { return x - std::floor(x); }

struct SongFolder {
  std::optional<std::vector<Asset<AudioClip>>> songs;
  bool hasLoaded = false;
};

}  // namespace

COMPONENT(JukeboxBehaviour) {
  type.Saved(FIELDS(DamageRadius, DamageLayers));
  type.Authored(FIELDS(tracks, audioSource, physicalBehaviour, renderer, glowGradient, glowGradientSpeed,
                       glow, Distortion));
  type.Operations(METHODS(NextSong, PreviousSong, PlayIndex, StopMusic));
  type.Receives<msg::Use>(&JukeboxBehaviour::Use);
}

void JukeboxBehaviour::OnFirstFrame() {
  Distortion->enabled = false;
  // Custom songs replace the whole list; an unset or empty one leaves the jukebox its own tracks.
  if (const auto& custom = JukeboxSongLoader::CustomSongs(); custom && !custom->empty()) tracks = *custom;
  AddContextMenuButton(this, {"jukeboxNext", "Next track", "Next track", [this] { NextSong(); }});
  AddContextMenuButton(this,
                       {"jukeboxPrevious", "Previous track", "Previous track", [this] { PreviousSong(); }});
}

void JukeboxBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  if (audioSource->IsPlaying()) {
    StopMusic();
  } else {
    // Starting also advances: with three tracks and trackIndex still 0, the first use plays index
    // 1.
    NextSong();
  }
}

void JukeboxBehaviour::NextSong() {
  if (!enabled || tracks.empty()) return;
  trackIndex = trackIndex + 1 >= std::ssize(tracks) ? 0 : trackIndex + 1;
  Play();
}

void JukeboxBehaviour::PreviousSong() {
  if (!enabled || tracks.empty()) return;
  trackIndex = trackIndex - 1 < 0 ? int(tracks.size()) - 1 : trackIndex - 1;
  Play();
}

void JukeboxBehaviour::PlayIndex(int index) {
  if (tracks.empty()) return;
  // An index outside the list goes to one of its ends and is not counted round: with 4 tracks, 9
  // plays index 0 and -3 plays index 3.
  trackIndex = index >= std::ssize(tracks) ? 0 : index < 0 ? int(tracks.size()) - 1 : index;
  Play();
}

// Checks nothing itself: a caller must make sure that there are tracks and that trackIndex lies
// among them.
void JukeboxBehaviour::Play() {
  audioSource->clip = tracks[trackIndex];
  audioSource->Play();
  ShowPlayingNotification();
}

void JukeboxBehaviour::StopMusic() { audioSource->Stop(); }

void JukeboxBehaviour::ShowPlayingNotification() {
  const std::string& name = tracks[trackIndex]->name;
  // The stem drops folders and the last extension, so "Jukebox/Tune.mp3" shows as "Tune". It is
  // empty for a name that ends in a slash, and then the whole name is shown.
  std::string title = std::filesystem::path(name).stem().string();
  if (title.empty()) title = name;
  NotificationControllerBehaviour::Show(
      TranslatedFormat("Now playing {0}", "<color=#ff54f9>" + title + "</color>"));
}

void JukeboxBehaviour::OnPhysicsStep() {
  const float charge = physicalBehaviour->Charge();
  audioSource->minDistance = charge * 3 + 15;
  audioSource->maxDistance = charge * 10 + 1500;
  audioSource->spread = charge * 10;
  // Fades from positional to plain sound: 1 without charge, 0.5 at a charge of 5, 0 from 10 on.
  audioSource->spatialBlend = 1 - Clamp01(charge / kChargeForEverywhere);

  if (!audioSource->clip || !audioSource->IsPlaying()) {
    // Both are cleared, so the first beat of the next track is measured against silence. Chaos may
    // keep its old value, since a volume of 0 makes the glow level 0 anyway.
    perceivedVolume = previousPerceivedVolume = 0;
    Distortion->enabled = false;
    UpdateRenderer();
    return;
  }

  std::array<float, kSpectrumBands> spectrum;
  audioSource->GetSpectrum(spectrum);
  float average = 0;
  for (float band : spectrum) average += band;
  average *= kSpectrumGain / float(kSpectrumBands);
  // An average band of 0.01 is 0.03 after the gain and 0.81 after the scale, which gives a
  // loudness of about 0.73. From a band average of about 0.0123 on, it is clamped to 1.
  perceivedVolume = Clamp01(std::pow(average * kLoudnessScale, kLoudnessPower));

  chaos = Clamp01(charge / kChargeForFullChaos);
  // The root brings distortion in early: a charge of 250 is a chaos of 0.25 but a level of 0.5.
  Distortion->level = std::sqrt(chaos);
  if (chaos > kLeastShakingChaos) {
    if (CameraShakeBehaviour::main)
      CameraShakeBehaviour::main->Shake(chaos * perceivedVolume * kShakePerLoudness, object->Position(), 0);
    // Has to run before previousPerceivedVolume is overwritten below. Falling loudness gives a
    // negative difference and does nothing; at a chaos of 0.2 the loudness must rise by more than
    // 0.125 within one step.
    if ((perceivedVolume - previousPerceivedVolume) * chaos > kBurstingBeat) DestroyYourEars();
  }
  Distortion->enabled = true;
  previousPerceivedVolume = perceivedVolume;
  UpdateRenderer();
}

void JukeboxBehaviour::UpdateRenderer() {
  // Up to a chaos of 0.1 the level is the loudness alone; above that it grows up to tenfold, so
  // loudness 0.5 at chaos 0.5 gives 2.5.
  const float level = perceivedVolume * Max(chaos * 10, 1.0f);
  renderer->values.SetFloat(kMusicVolume, level);
  Color colour = glowGradient.Evaluate(Repeat01(Time::Now() * glowGradientSpeed));
  colour.r *= kGlowBoost * level;
  colour.g *= kGlowBoost * level;
  colour.b *= kGlowBoost * level;
  colour.a = 1;
  glow->color = colour;
}

void JukeboxBehaviour::DestroyYourEars() {
  const Overlaps found = physics::OverlapCircle(object->Position(), DamageRadius, QueryFilter(DamageLayers));
  // The limit counts colliders, not people: someone found by several colliders uses up several
  // places and is handled once for each.
  const int reached = Min(int(found.size()), kMostEarsReached);
  for (int i = 0; i < reached; ++i) {
    const Ref<Collider>& collider = found[i];
    const Ref<AliveBehaviour> alive = AliveBehaviour::AliveByTransform(collider->object->Root());
    const Ref<PersonBehaviour> person = alive ? alive->object->GetComponent<PersonBehaviour>() : nullptr;
    if (!person) continue;
    for (Ref<LimbBehaviour> limb : person->Limbs)
      if (limb && limb->HasBrain) limb->Crush();
    person->Wince(kWinceIntensity);
    StatManager::UnlockAchievement("JUKEBOX_HEAD_EXPLOSION");
  }
}

void JukeboxBehaviour::OnEnable() {
  if (glow) glow->enabled = true;
}

void JukeboxBehaviour::OnDisable() {
  if (audioSource) StopMusic();
  // PerceivedVolume reports silence at once, without waiting for another physics step.
  perceivedVolume = 0;
  if (glow) glow->enabled = false;
}

// ---- The folder of custom songs

COMPONENT(JukeboxSongLoader) {
  type.Authored(FIELDS(Path, AllowedExtensions, OnLoadStart));
  type.Operations(METHODS(LoadFiles));
}

std::optional<std::vector<Asset<AudioClip>>>& JukeboxSongLoader::CustomSongs() {
  return Service<SongFolder>().songs;
}

void JukeboxSongLoader::OnFirstFrame() {
  OnLoadStart();
  // The exchange lets the first loader through and turns back the later ones, though each of them
  // has raised OnLoadStart by then.
  if (std::exchange(Service<SongFolder>().hasLoaded, true)) return;
  std::error_code error;
  // With an error code the test gives false instead of throwing, so an unreadable path is treated
  // like a missing folder.
  if (!std::filesystem::is_directory(host::WorkingFolder() / Path, error)) {
    LogInfo("{} not found. Can't load custom jukebox files.", Path);
    CustomSongs() = std::vector<Asset<AudioClip>>{};
  }
}

std::vector<std::string> JukeboxSongLoader::LoadFiles() const {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(host::WorkingFolder() / Path, error)) {
    const std::string extension = entry.path().extension().string();
    if (std::find(AllowedExtensions.begin(), AllowedExtensions.end(), extension) != AllowedExtensions.end())
      files.push_back(entry.path().string());
  }
  return files;
}

}  // namespace game
