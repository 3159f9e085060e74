/*
 * Runs two kinds of bell. For the tuned one, the note index is the central state: the menu, the
 * piano panel and loading all go through `SetBellIndex`, which applies it to colours, sounds and
 * label. Its clapper is a hand-made pendulum: strikes and the body's motion add to its speed, and
 * `OnFrame` damps it, adds gravity, moves it and bounces it off its stops. The hand bell just
 * plays a sound and pushes its body.
 */
#include "machines/sound/bells.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "frontend/localization/localized_format.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/selection/selection_controller.h"
#include "machines/sound/piano.h"

namespace game {
namespace {

constexpr float kClapperStop = 24;  // degrees to each side
constexpr float kBounceShare = 0.2f;
constexpr float kBounceRestitution = -0.25f;
constexpr float kBounceSpinKept = 0.9f;
constexpr float kDampingPerSecond = 0.1f;  // of the clapper's speed left after a second
constexpr float kStrikeTorqueShare = 0.005f;
constexpr float kLeastUpright = 0.05f;
constexpr float kStandardGravity = 9.81f;

std::string Replace(std::string text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement that contains `what` is not
  // replaced again. `what` must not be empty, or the loop would not end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

ENUM(PianoKey, C, CSharpDFlat, D, DSharpEFlat, E, F, FSharpGFlat, G, GSharpAFlat, A, ASharpBFlat, B);

STRUCT(BellClip) { type.Authored(FIELDS(Name, Key, Octave, Clip)); }

std::string BellClip::GetDisplayName(bool shorten) const {
  std::string key(EnumName(Key));
  // Whether the key is black is read from `Name`, but the text comes from `Key`, so the two must
  // agree in the catalogue.
  if (!IsBlackKey()) return key;
  // Black keys begin with one letter and "Sharp", six characters: "CSharpDFlat" is cut to "CSharp"
  // and becomes "C♯" and a line break.
  if (shorten) return Replace(key.substr(0, 6), "Sharp", "♯\n");
  // In full, "CSharpDFlat" becomes "C♯", a line break, then "D♭".
  return Replace(Replace(key, "Sharp", "♯\n"), "Flat", "♭");
}

COMPONENT(BellClipContainer) { type.Authored(FIELDS(BellClips)); }

int BellClipContainer::IndexOf(std::string_view name) const {
  // With duplicate names, the first one wins.
  for (int i = 0; i < std::ssize(BellClips); ++i)
    if (BellClips[i].Name == name) return i;
  return -1;
}

// ---- The tuned bell

COMPONENT(UniversalBellBehaviour) {
  type.Saved(FIELDS(BellClipIndex));
  type.Authored(
      FIELDS(ClipSource, ColourGradient, DetailViewLabel, ClapperVelocityInfluence, ClapperIntensity));
  type.Operations(METHODS(Play, SetBellIndex));
  type.Receives<msg::Use>(&UniversalBellBehaviour::Use);
}

void UniversalBellBehaviour::OnFirstFrame() {
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  clapperTransform = object->Find("Clapper");
  if (clapperTransform) clapperSpriteRenderer = clapperTransform->GetComponent<SpriteRenderer>();
  phys = PhysicalBehaviour::Of(object);
  if (DetailViewLabel) DetailViewLabel->object->SetRotation(0);
  AddContextMenuButtons();
  // Must come last: it colours the renderers and sets the body's sounds found above. It also
  // brings a saved index into range.
  SetBellIndex(BellClipIndex);
}

void UniversalBellBehaviour::AddContextMenuButtons() {
  const auto notes = [] { return std::ssize(Global::main->BellClips->BellClips); };
  const auto nameOf = [](int index) {
    return Global::main->BellClips->BellClips[index].GetDisplayName(true);
  };
  AddContextMenuButton(this, {"bellSetNote", "Set bell note", "Set bell note", [this] { OpenPiano(); }});
  // The condition also keeps the label's index within the catalogue: with 12 notes, the entry is
  // offered up to index 10, where the label names note 11.
  AddContextMenuButton(this,
                       {[this, notes] { return BellClipIndex < notes() - 1; }, "bellIncrementNote",
                        [this, nameOf] { return TranslatedFormat("Set to {0}", nameOf(BellClipIndex + 1)); },
                        "Increment bell note", [this] { Step(1); }});
  AddContextMenuButton(this,
                       {[this] { return BellClipIndex > 0; }, "bellDecrementNote",
                        [this, nameOf] { return TranslatedFormat("Set to {0}", nameOf(BellClipIndex - 1)); },
                        "Decrement bell note", [this] { Step(-1); }});
}

void UniversalBellBehaviour::Step(int by) {
  SetBellIndex(BellClipIndex + by);
  Play();
}

void UniversalBellBehaviour::OpenPiano() {
  std::vector<Ref<UniversalBellBehaviour>> bells{this};
  const std::vector<Ref<GameObject>> selected = SelectionController::Main->LiveSceneObjects();
  if (selected.size() > 1) {
    // With several objects selected, only the first bell among them goes on, and it collects all
    // the selected bells, so one panel serves them together.
    if (!Utils::IsFirstOfTypeInSelection(this)) return;
    bells.clear();
    for (Ref<GameObject> each : selected)
      if (const Ref<UniversalBellBehaviour> bell = each->GetComponent<UniversalBellBehaviour>())
        bells.push_back(bell);
  }
  // The callback holds its own copy of the list and does not use `this`, so it can run after this
  // method has returned.
  PianoDialogBox::Show(GetBellClip(), [bells](const BellClip& chosen) {
    const int index = Global::main->BellClips->IndexOf(chosen.Name);
    if (index < 0) {
      UISoundBehaviour::Main->Error();
      DialogBoxManager::Dialog("Could not find the selected piano key...", {{"OK"}});
      return;
    }
    // One deleted while the panel was open is passed over, so that the rest still get their note.
    for (Ref<UniversalBellBehaviour> bell : bells)
      if (bell) bell->SetBellIndex(index);
  });
}

void UniversalBellBehaviour::Use(const ActivationPropagation&) { Play(); }

void UniversalBellBehaviour::Play() {
  ClipSource->PlayOneShot(GetBellClip().Clip);
  clapperRotVel += ClapperIntensity;
  // The body gets a small share of the strike: an intensity of 200 turns it with a torque of 1.
  if (phys) phys->rigidbody->AddTorque(ClapperIntensity * kStrikeTorqueShare);
}

const BellClip& UniversalBellBehaviour::GetBellClip() const {
  return Global::main->BellClips->BellClips.at(BellClipIndex);
}

void UniversalBellBehaviour::SetBellIndex(int index) {
  const std::vector<BellClip>& notes = Global::main->BellClips->BellClips;
  BellClipIndex = Clamp(index, 0, int(notes.size()) - 1);
  const BellClip& note = GetBellClip();
  // Divided by the number of notes, so the value stays below 1: the last of 12 notes is at 11 /
  // 12, about 0.92.
  const Color colour = ColourGradient.Evaluate(float(BellClipIndex) / float(notes.size()));
  if (spriteRenderer) spriteRenderer->color = colour;
  if (clapperSpriteRenderer) clapperSpriteRenderer->color = colour;
  if (phys) {
    if (phys->OverrideImpactSounds.size() == 1) {
      phys->OverrideImpactSounds[0] = note.Clip;
    } else {
      phys->OverrideImpactSounds = {note.Clip};
    }
    // Shots sound the same note as impacts.
    phys->OverrideShotSounds = phys->OverrideImpactSounds;
  }
  if (DetailViewLabel) DetailViewLabel->SetText(note.GetDisplayName(true));
}

void UniversalBellBehaviour::OnPhysicsStep() {
  if (!phys) return;
  const Vec2 velocity = phys->rigidbody->Velocity();
  // The clapper lags behind the bell, hence the minus. At an influence of 100, a gain of 0.1 in
  // velocity along the bell's own x axis takes 10 degrees a second off its speed.
  clapperRotVel -=
      object->InverseTransformDirection(velocity - previousVelocity).x * ClapperVelocityInfluence;
  previousVelocity = velocity;
}

void UniversalBellBehaviour::OnFrame() {
  if (DetailViewLabel) DetailViewLabel->object->SetRotation(0);
  SwingClapper(Time::Delta());
}

void UniversalBellBehaviour::SwingClapper(float dt) {
  // The power makes damping independent of frame rate: two frames of half a second keep 0.316
  // each, together the same 0.1 as one frame of a second.
  clapperRotVel = Lerp(clapperRotVel, 0.0f, 1 - std::pow(kDampingPerSecond, dt));
  // The pull of gravity does not scale with the frame's length.
  const float gravityScale = phys ? phys->rigidbody->GravityScale() : 1;
  const float g = Length(physics::Gravity()) * gravityScale;
  // Without gravity there is no direction to hang in and nothing to divide by, so the clapper just
  // coasts.
  if (g > 0) {
    const Vec2 down = object->InverseTransformDirection(physics::Gravity() / g);
    // The angle still missing to hang straight down, in the bell's own frame. In an upright bell
    // it is minus the clapper's angle; in one turned by 10 degrees the clapper settles at -10.
    const float angle = Clamp(std::atan2(down.x, -down.y) * kRadToDeg - clapperRot, -90.0f, 90.0f);
    // At standard gravity the first factor is 1, and a paused game's time scale of 0 removes the
    // pull. In an upside-down bell the dot product is negative, so the floor leaves a weak pull.
    clapperRotVel +=
        g / kStandardGravity * Time::Scale() * angle * Max(Dot(down, Vec2(0, -1)), kLeastUpright);
  }
  clapperRot += clapperRotVel * dt;
  // Stopped after it moves, so that it is never seen beyond its stops.
  if (std::abs(clapperRot) > kClapperStop) {
    clapperRot = Clamp(clapperRot, -kClapperStop, kClapperStop);
    const Ref<Rigidbody> body = phys ? phys->rigidbody : nullptr;
    const float spin = body ? body->AngularVelocity() : 0;
    // The clapper first takes on a fifth of the difference to the body's spin, then turns back
    // with a quarter of the speed. On a still body, 100 becomes 80, then -20.
    clapperRotVel = (clapperRotVel + (spin - clapperRotVel) * kBounceShare) * kBounceRestitution;
    // Each hit on a stop costs a dynamic body a tenth of its spin.
    if (body && body->IsDynamic()) body->SetAngularVelocity(spin * kBounceSpinKept);
  }
  if (clapperTransform) clapperTransform->SetLocalRotation(clapperRot);
}

// ---- The hand bell

COMPONENT(BellBehaviour) {
  type.Saved(FIELDS(Counter));
  type.Authored(FIELDS(PhysicalBehaviour, Intensity, Offset));
  type.Receives<msg::Use>(&BellBehaviour::Use);
}

void BellBehaviour::Use(const ActivationPropagation&) {
  ++Counter;
  PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(PhysicalBehaviour->OverrideImpactSounds));
  // The count has already gone up, so the first strike pushes along the bell's own right and the
  // second along its left. `Counter` is saved, so the alternation survives loading.
  const Vec2 side = object->TransformDirection(Counter % 2 == 0 ? Vec2(-1, 0) : Vec2(1, 0));
  // The force acts away from the object's position, along its own down direction, so it can turn
  // the body as well as shift it.
  PhysicalBehaviour->rigidbody->AddForceAt(side * Intensity, object->Position() - object->Up() * Offset);
}

COMPONENT(PianoGenerator) {}

}  // namespace game
