#include "bodies/blood/droplet_emitter.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/utils/random.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "world/environment/decals/decal.h"

namespace game {
namespace {

// From force and from gravity to units per step.
constexpr float kSpeedPerForce = 0.15f;
constexpr float kGravityShare = 0.1f;
constexpr float kMinAlphaToLand = 0.05f;
/// The side of the squares of the world that droplets look up where they land, in units: about a person's
/// breadth, so that few squares hold more than the grid keeps.
constexpr float kLandingSquare = 2;

/// Where droplets land, kept for all sprays at once: the bleeding of a crowd has hundreds of them, which
/// mostly fall on the same few squares of the world in each step.
class LandingGrids {
 public:
  physics::PointGrid& For(LayerMask layers) {
    for (auto& [mask, grid] : grids)
      if (mask == layers.bits) return *grid;
    return *grids.emplace_back(layers.bits, std::make_unique<physics::PointGrid>(layers, kLandingSquare))
                .second;
  }

 private:
  // Each keeps its place while a listener of a landing adds another.
  std::vector<std::pair<uint32_t, std::unique_ptr<physics::PointGrid>>> grids;
};

}  // namespace

ENUM(FancyBloodSplatController::DirectionModes, LocalDirected, GlobalDirected, Circle);

COMPONENT(FancyBloodSplatController) {
  type.Saved(FIELDS(UnparentAtStart, DestroyWhenNoParticles, Continuous, SpawningChance, AmountRange));
  type.Saved(FIELDS(DirectionMode, Direction, AngleRandomisation, EjectionForce, LifetimeInSeconds));
  type.Saved(FIELDS(DecalColourMultiplier, Size, TriggerOnCollide));
  type.Authored(FIELDS(Decal, CollisionLayers));
  type.Runtime(FIELDS(OnCollide));
  type.Receives<msg::OnPoolableReinitialised>(&FancyBloodSplatController::OnPoolableReinitialised);
}

void FancyBloodSplatController::OnFirstFrame() {
  restartDue = false;
  initialParent = object->Parent() ? object->Parent() : Ref(object);
  if (UnparentAtStart) object->SetParent(nullptr);
  particles.clear();
  if (Continuous) return;
  const int count = RoundToInt(Utils::RandomBetween(AmountRange));
  for (int i = 0; i < count; ++i) CreateParticle(i);
}

void FancyBloodSplatController::OnPoolableReinitialised() {
  if (UnparentAtStart && initialParent && initialParent != object) {
    object->SetParent(initialParent, Keep::LocalPose);
    object->SetLocalPosition({});
  }
  // Not at once: whoever asked the pool has yet to turn the effect.
  restartDue = true;
}

void FancyBloodSplatController::OnPhysicsStep() {
  if (restartDue) OnFirstFrame();
  std::erase_if(particles, [](const Particle& droplet) { return droplet.life <= 0; });
  if (Continuous) {
    if (SpawningChance > 0 && Random::Value() <= SpawningChance) CreateParticle();
  } else if (particles.empty() && DestroyWhenNoParticles) {
    Destroy(object);
  }
  if (particles.empty()) return;
  physics::PointGrid* ground = Lands() ? &Service<LandingGrids>().For(CollisionLayers) : nullptr;
  // By index, because a listener may add droplets.
  for (size_t i = 0; i < particles.size(); ++i) Move(i, ground);
}

bool FancyBloodSplatController::Lands() const {
  return DecalColourMultiplier.a > kMinAlphaToLand && initialParent;
}

void FancyBloodSplatController::CreateParticle(int index) {
  if (!initialParent) return;
  const Vec2 heading = Rotated(Heading(index), AngleRandomisation * Random::Range(-0.5f, 0.5f));
  particles.push_back({initialParent->Position(),
                       heading * kSpeedPerForce * Utils::RandomBetween(EjectionForce),
                       Utils::RandomBetween(LifetimeInSeconds)});
}

Vec2 FancyBloodSplatController::Heading(int index) const {
  if (DirectionMode == DirectionModes::GlobalDirected) return Direction;
  // Mirrored along with the object, as particles are.
  if (DirectionMode == DirectionModes::LocalDirected)
    return Normalised(object->TransformVector(Direction)) * Length(Direction);
  const int places = ToInt(Max(AmountRange.x, AmountRange.y));
  const int spacing = places == 0 ? 0 : 360 / places;
  return FromAngle(static_cast<float>(index * spacing));
}

void FancyBloodSplatController::Move(size_t index, physics::PointGrid* ground) {
  Particle& droplet = particles[index];
  droplet.position += droplet.velocity;
  droplet.velocity += physics::Gravity() * (kGravityShare * Time::kStep);
  droplet.life -= Time::kStep;
  if (!Lands()) return;

  const Ref<Collider> hit =
      ground ? ground->ColliderAt(droplet.position) : physics::ColliderAt(droplet.position, CollisionLayers);
  if (!hit || hit->object->Root() == initialParent->Root()) return;
  droplet.life = -1;
  if (Decal) hit->object->Send<msg::Decal>({Decal, droplet.position, DecalColourMultiplier, Size});
  if (TriggerOnCollide) OnCollide(hit);
}

}  // namespace game
