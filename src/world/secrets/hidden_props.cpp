/*
 * Three independent props: a fade started by a visibility message, sounds timed by the local
 * clock, and a shader fed just before drawing. The first two work through routines, one ending
 * when it switches its object off and the other looping without an end of its own.
 */
#include "world/secrets/hidden_props.h"

#include "engine/platform/host.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"

namespace game {

COMPONENT(PoliceBoxBehaviour) {
  type.Authored(FIELDS(SpriteRenderer, Duration));
  type.Receives<msg::BecameVisible>(&PoliceBoxBehaviour::OnVisible);
}

// The flag is never cleared, so later sightings cannot start a second fade.
void PoliceBoxBehaviour::OnVisible() {
  if (isBusy) return;
  isBusy = true;
  StartRoutine(Fade());
}

Routine PoliceBoxBehaviour::Fade() {
  float elapsed = 0;
  while (true) {
    co_await NextFrame();
    elapsed += Time::Delta();
    if (SpriteRenderer) SpriteRenderer->color = Color{1, 1, 1, 1 - Min(elapsed / Duration, 1)};
    if (elapsed > Duration) break;
  }
  object->SetActive(false);
}

COMPONENT(SpookyStuffBehaviour) {
  type.Authored(FIELDS(Source, EndOfDaySound, StartOfDaySound, StartOfDayTime, EndOfDayTime));
}

void SpookyStuffBehaviour::OnFirstFrame() {
  lastDay = host::LocalNow().day;
  StartRoutine(Tick());
}

Routine SpookyStuffBehaviour::Tick() {
  while (true) {
    Check();
    co_await RealSeconds(kTickSeconds);
  }
}

// An hour spans many ticks, so the flags keep a sound from repeating within it. They are set even
// when the source or clip is missing.
void SpookyStuffBehaviour::Check() {
  const host::DateTime now = host::LocalNow();
  if (now.hour == StartOfDayTime) {
    if (!hadStart && Source && StartOfDaySound) Source->PlayOneShot(StartOfDaySound);
    hadStart = true;
  } else if (now.hour == EndOfDayTime) {
    if (!hadEnd && Source && EndOfDaySound) Source->PlayOneShot(EndOfDaySound);
    hadEnd = true;
  }
  if (now.day != lastDay) {
    lastDay = now.day;
    hadStart = hadEnd = false;
  }
}

COMPONENT(Vila) { type.Authored(FIELDS(OffsetName, OrthoName, material)); }

void Vila::OnCreate() {
  cam = Camera::Main();
  offset = Symbol(OffsetName);
  ortho = Symbol(OrthoName);
}

void Vila::OnBeforeDraw() {
  if (!material) return;
  // The main camera may not have existed at creation, or may have gone since, so it is looked up
  // again.
  if (!cam) cam = Camera::Main();
  if (!cam) return;
  const Vec2 relative = cam->object->Position() - object->Position();
  material->values.SetVector(offset, Vec4(relative, 0, 0));
  material->values.SetFloat(ortho, cam->orthographicSize);
}

}  // namespace game
