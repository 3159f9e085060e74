/*
 * Plays a programme, picture and sound together, and stops it when the set is switched off or
 * broken. OnFirstFrame picks the clips by the local clock. Use and Break change a flag and hand
 * over to UpdateActivation, which works out from Activated and Broken whether to Play or Stop;
 * Restart goes the same way after a change of clip. OnFrame copies the player's time into
 * videoTime, the shared position that is saved and that Play seeks the sound to.
 */
#include "machines/displays/television.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/platform/host.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/video_player.h"
#include "machines/displays/display.h"
#include "world/maps/map_loader.h"

namespace game {

COMPONENT(TelevisionBehaviour) {
  // The night flag and the remembered clips are not saved: the first is worked out again on the
  // first frame, the others on coming near the special place.
  type.Saved(FIELDS(Broken, Activated, BreakingTreshold, videoTime));
  type.Authored(FIELDS(MyRenderer, ScreenRenderer, Audio, Video, BrokenTelly, AltTelly, AltBrokenTelly,
                       TemperatureThreshold, NoiseInterval, MessageVideo, MessageAudio, B2Pos, B2Map, B2Video,
                       B2Audio, B3Video, B3Audio, BreakEffect));
  type.Operations(METHODS(UpdateActivation, Break));
  type.Receives<msg::Use>(&TelevisionBehaviour::Use);
  type.Receives<msg::Shot>(&TelevisionBehaviour::Shot);
  type.Receives<msg::Break>(&TelevisionBehaviour::Break);
  type.Receives<msg::OnEMPHit>(&TelevisionBehaviour::Break);
  type.Receives<msg::OnCollisionEnter2D>(&TelevisionBehaviour::OnCollisionEnter2D);
  // A fast body's first report can come before its impulse is solved.
  type.Receives<msg::OnCollisionStay2D>(&TelevisionBehaviour::OnCollisionEnter2D);
}

void TelevisionBehaviour::OnCreate() { physicalBehaviour = object->GetComponent<PhysicalBehaviour>(); }

// The programme is chosen before the set is brought in line, so that one loaded while on plays the sound of
// the programme that it shows.
void TelevisionBehaviour::OnFirstFrame() {
  ChooseProgramme();
  UpdateActivation();
  if (Video) Video->SetTime(Min(Video->Length(), videoTime));
}

// The special day is tested first and returns, so alt stays false on it and a set broken that day
// shows BrokenTelly even at night. The choice is made once, so a set created at 02:59 keeps the
// night programme after three.
void TelevisionBehaviour::ChooseProgramme() {
  const host::DateTime now = host::LocalNow();
  if (now.month == kSpecialMonth && now.day == kSpecialDay) {
    if (Video && B3Video) Video->clip = B3Video;
    if (Audio && B3Audio) Audio->clip = B3Audio;
    return;
  }
  // Night runs from 00:00:01 to 02:59:59; at exactly 00:00:00 the three tests fail and the set
  // counts as being in the day.
  const bool afterMidnight = now.hour > 0 || now.minute > 0 || now.second > 0;
  alt = afterMidnight && now.hour < kNightEndHour;
  if (!alt) return;
  if (MyRenderer) MyRenderer->sprite = Broken ? AltBrokenTelly : AltTelly;
  if (Video && MessageVideo) Video->clip = MessageVideo;
  if (Audio && MessageAudio) Audio->clip = MessageAudio;
}

void TelevisionBehaviour::Use(const ActivationPropagation&) {
  Activated = !Activated;
  UpdateActivation();
}

void TelevisionBehaviour::UpdateActivation() {
  // A broken set can still be toggled, but this stays false, so the toggle leads to Stop again.
  const bool playing = Activated && !Broken;
  if (ScreenRenderer) ShowScreen(*ScreenRenderer, playing);
  if (playing)
    Play();
  else
    Stop();
  if (Broken && MyRenderer) MyRenderer->sprite = alt ? AltBrokenTelly : BrokenTelly;
  if (physicalBehaviour) physicalBehaviour->RefreshOutline();
}

void TelevisionBehaviour::Play() {
  if (Video) Video->Play();
  if (Audio) {
    Audio->Play();
    Audio->SetPlaybackTime(static_cast<float>(videoTime));
  }
}

// The player rewinds as it stops, so a set switched on again starts its programme over.
void TelevisionBehaviour::Stop() {
  if (Video) Video->Stop();
  if (Audio) Audio->Stop();
  videoTime = 0;
}

void TelevisionBehaviour::OnFrame() {
  if (Video) {
    // Taken each frame so that a save made at any moment holds the current position.
    videoTime = Video->Time();
    Video->playbackSpeed = Time::Scale();
  }
  if (!Broken && physicalBehaviour && physicalBehaviour->Temperature > TemperatureThreshold) Break();
  FollowSpecialPlace();
}

// The remembered clips double as the mark of being there: while either is set, the swap has been
// made and is not made again. Leaving puts them back and empties both, which arms the next visit.
void TelevisionBehaviour::FollowSpecialPlace() {
  const bool there = B2Map && MapLoaderBehaviour::CurrentMap() == B2Map &&
                     Distance(object->Position(), B2Pos) < kSpecialPlaceRadius;
  const bool remembered = static_cast<bool>(prevVid) || static_cast<bool>(prevAud);
  if (there && !remembered) {
    prevVid = Video ? Video->clip : Asset<VideoClip>();
    prevAud = Audio ? Audio->clip : Asset<AudioClip>();
    if (Video) Video->clip = B2Video;
    if (Audio) Audio->clip = B2Audio;
    // Follows the change of clips, so that the new ones are what starts playing.
    Restart();
  } else if (!there && remembered) {
    if (Video) Video->clip = prevVid;
    if (Audio) Audio->clip = prevAud;
    prevVid = {};
    prevAud = {};
    Restart();
  }
}

// A set that is off needs nothing here, since its new clips start when it is next switched on. The
// position is cleared before UpdateActivation because Play seeks the sound to it.
void TelevisionBehaviour::Restart() {
  if (!Activated) return;
  Stop();
  videoTime = 0;
  if (Audio) Audio->SetPlaybackTime(0);
  if (Video) Video->SetTime(0);
  UpdateActivation();
}

void TelevisionBehaviour::Break() {
  if (Broken) return;
  // Set before UpdateActivation, which reads it to stop the programme and choose the broken
  // sprite.
  Broken = true;
  if (BreakEffect) {
    BreakEffect->Play();
    if (const Ref<AudioSource> sound = BreakEffect->object->GetComponent<AudioSource>()) sound->Play();
  }
  UpdateActivation();
}

void TelevisionBehaviour::Shot(const game::Shot&) { Break(); }

void TelevisionBehaviour::OnCollisionEnter2D(const Collision& collision) {
  // The first contact alone is weighed, and the limit itself does not break the set: with the
  // default of 2, an impulse of 2 leaves it whole and 2.1 breaks it.
  if (!Broken && !collision.contacts.empty() && collision.contacts[0].normalImpulse > BreakingTreshold)
    Break();
}

}  // namespace game
