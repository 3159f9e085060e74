/*
 * Decides when a system runs, sleeps and catches up, while the emission and motion code does the
 * work in between. Starting a system or giving it a particle wakes it, and from then on
 * OnAfterFrame moves and emits until HasWork finds nothing left and Sleep ends the ticking. Calls
 * such as Play and Stop go through ForTree to the systems on active objects below. A loop far from
 * view drops its particles and adds up the time, which CatchUp replays in short steps when it may
 * be seen again.
 */
#include "engine/render/particles/particle_system.h"

#include <algorithm>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/particles/particle_random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr float kViewMargin = 4;  // units; room for what triggered systems add
constexpr float kUsualGravity = 10;
constexpr float kCatchUpStep = 0.1f;  // seconds
constexpr float kLongestCatchUp = 3;  // seconds

Ref<ParticleSystem> SystemAbove(const GameObject& object) {
  const Ref<GameObject> parent = object.Parent();
  return parent ? parent->GetComponent<ParticleSystem>() : nullptr;
}

/// Whether `test` holds for a system on an active object below `object`. Ends at the first.
template <class Test>
bool AnyBelow(const GameObject& object, const Test& test) {
  // An inactive child hides its whole branch, while an active one without a system is still
  // searched through.
  return std::ranges::any_of(object.ChildSpan(), [&](const GameObject* child) {
    if (!child->IsActive()) return false;
    const Ref<ParticleSystem> system = child->GetComponent<ParticleSystem>();
    return (system && test(*system)) || AnyBelow(*child, test);
  });
}

}  // namespace

template <class Action>
void ParticleSystem::ForTree(const Action& action) {
  action(*this);
  AnyBelow(*object, [&](ParticleSystem& system) {
    action(system);
    return false;
  });
}

void ParticleSystem::SetRate(float perSecond) {
  rate = perSecond;
  // A playing loop with nothing to emit is asleep, so a rate set above zero has to wake it.
  if (!awake && HasWork()) Wake();
}

void ParticleSystem::SetRatePerDistance(float perUnit) {
  ratePerDistance = perUnit;
  if (!awake && HasWork()) Wake();
}

void ParticleSystem::SetEmissionEnabled(bool on) {
  emissionEnabled = on;
  if (!awake && HasWork()) Wake();
}

void ParticleSystem::EmitFrom(Ref<SpriteRenderer> renderer) {
  if (shape != Shape::SpriteOutline) shape = Shape::Sprite;
  ForTree([&](ParticleSystem& system) { system.spriteSource = renderer; });
}

void ParticleSystem::Play() {
  ForTree([](ParticleSystem& system) { system.Start(); });
}

void ParticleSystem::Stop() {
  ForTree([](ParticleSystem& system) {
    // The stop action is looked for only in OnAfterFrame, so a sleeping loop needs one more tick.
    if (std::exchange(system.playing, false)) system.Wake();
  });
}

void ParticleSystem::Clear() {
  ForTree([](ParticleSystem& system) {
    system.particles.clear();
    system.SetEmpty(true);
  });
}

bool ParticleSystem::IsAlive() const {
  const auto alive = [](const ParticleSystem& system) { return system.playing || !system.particles.empty(); };
  return alive(*this) || AnyBelow(*object, alive);
}

void ParticleSystem::OnCreate() {
  Renderer::OnCreate();
  if (const Ref<ParticleSystem> above = SystemAbove(*object)) {
    // Reads the parent's flag as it stands, so the parent's OnCreate must have run first for a
    // refusal higher up to come all the way down.
    playOnEnable = playOnEnable && above->playOnEnable;
    if (trigger != Trigger::None) above->followers.emplace_back(this);
  }
}

void ParticleSystem::OnEnable() {
  Sleep();
  Renderer::OnEnable();
  if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
  particles.clear();
  playing = false;
  stopActionDue = false;
  Sleep();
  Renderer::OnDisable();
}

void ParticleSystem::OnAfterFrame() {
  const float seconds = (realTime ? Time::RealDelta() : Time::Delta()) * Max(simulationSpeed, 0);
  if (IsFarFromView()) {
    particles.clear();
    unseenTime += seconds;
    // Distance covered unseen must not earn particles in one go.
    lastPosition.reset();
  } else {
    CatchUp();
    Advance(seconds);
  }
  SetEmpty(particles.empty());
  if (!loop && !IsEmitting() && particles.empty()) playing = false;

  const bool stopped = stopActionDue && stopAction != StopAction::None && !playing && !IsAlive();
  if (stopped) stopActionDue = false;
  if (!HasWork()) Sleep();

  // Last, since whoever hears of these may do anything to the system.
  for (int count = std::exchange(unreportedCollisions, 0); count > 0; --count)
    object->Send<msg::ParticleCollision>();
  if (stopped) RunStopAction();
}

void ParticleSystem::Start() {
  if (!IsActiveAndEnabled() || trigger != Trigger::None || (playing && loop)) return;
  playing = true;
  stopActionDue = true;
  burstDone = false;
  clock = -delay;
  // Starting part of the way lets a rate show even when it is played only for moments.
  owed = ParticleRandom().Value();
  lastPosition.reset();
  Wake();
}

void ParticleSystem::Wake() {
  if (awake || !IsActiveAndEnabled()) return;
  awake = true;
  SetTicking(Phase::AfterFrame, true);
}

void ParticleSystem::Sleep() {
  awake = false;
  unseenTime = 0;
  lastPosition.reset();
  SetTicking(Phase::AfterFrame, false);
  SetEmpty(true);
}

void ParticleSystem::RunStopAction() {
  if (stopAction == StopAction::Report)
    object->Send<msg::ParticlesStopped>();
  else if (stopAction == StopAction::Deactivate)
    object->SetActive(false);
  else if (stopAction == StopAction::Destroy)
    Destroy(object);
}

bool ParticleSystem::HasWork() const {
  if (!particles.empty()) return true;
  // Still ticks for a stop action, since systems below may outlive this one and do not wake it
  // when they end.
  if (!playing) return stopActionDue && stopAction != StopAction::None;
  if (!loop || !burstDone) return true;
  // A finished burst comes round again only in a loop that has a duration.
  return emissionEnabled && (rate > 0 || ratePerDistance > 0 || (duration > 0 && burst.Upper() > 0));
}

bool ParticleSystem::IsFarFromView() const {
  // The others soon end by themselves, or are heard as well as seen.
  if (!loop || !playing || target || (collides && object->Receives<msg::ParticleCollision>())) return false;

  const float life = lifetime.Upper();
  const float pull = Length(acceleration) + std::abs(gravity) * kUsualGravity;
  // Speed times life plus half the pull times life squared: speed 2, life 3, pull 10 and no noise
  // give (2 + 15) * 3 = 51.
  const float flight = (std::abs(speed.Upper()) + noise + 0.5f * pull * life) * life;
  const float reach = flight + size.Upper() + Max(radius, shape == Shape::Box ? Length(box) : 0);
  const Vec2 scale = Abs(object->WorldScale());

  Bounds area = spriteSource ? spriteSource->WorldBounds() : Bounds{object->Position(), object->Position()};
  area = area.Grown(reach * Max(1, Max(scale.x, scale.y)) + kViewMargin);
  if (!particles.empty()) area.Encapsulate(WorldBounds());
  return !Camera::AnySees(area);
}

void ParticleSystem::CatchUp() {
  // 0.25 unseen seconds run as steps of 0.1, 0.1 and 0.05; time beyond the longest catch-up is
  // dropped.
  for (float left = Min(std::exchange(unseenTime, 0), kLongestCatchUp); left > 0; left -= kCatchUpStep) {
    const float seconds = Min(left, kCatchUpStep);
    // Followers get particles from the steps below, and would otherwise show them all as if just
    // set off.
    for (const Ref<ParticleSystem> follower : followers)
      if (follower) follower->MoveParticles(seconds);
    Advance(seconds);
  }
}

void ParticleSystem::Advance(float seconds) {
  // Moves before it emits, because particles from the rates get their share of the frame as a head
  // start and would otherwise move twice.
  MoveParticles(seconds);
  if (playing) RunEmission(seconds);
}

}  // namespace engine
