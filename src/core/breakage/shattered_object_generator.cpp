/*
 * Replaces an object with physical shards of one sprite. Each shard draws the same sprite with the
 * same material, and its renderer colour alone says which range of the mask it shows; the collider
 * is derived from that colour too, so picture and shape agree. A shard is first assembled, then
 * launched with the source's motion, and only when all exist are joints rolled for, since a spring
 * needs both of its ends. A separate component hands a limb's sprites to its generators
 * beforehand.
 */
#include "core/breakage/shattered_object_generator.h"

#include "bodies/skin/limb_sprites.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/behaviours/audio_source_time_scale.h"
#include "core/breakage/debris_component.h"
#include "core/breakage/shatter_caches.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/queries.h"
#include "core/utils/random.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "state/optout.h"

namespace game {
namespace {

constexpr float kSpringAnchorJitter = 0.04f;
constexpr float kSpringFrequency = 16;
constexpr float kSpringStrengthShare = 0.2f;
/// Springs start a little taut.
constexpr float kSpringLengthShare = 0.95f;
constexpr float kConnectionFrequency = 8;

// The clamp comes before the narrowing: a channel of 2 becomes 510 and then 255, where the cast
// alone would wrap it to 254.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Clamp(ToInt(channel * 255), 0, 255)); }

// Takes the body's closest point to `towards`, in the body's local space. The jitter is added
// after the conversion, so it is in local units and scales with the object.
Vec2 SpringAnchor(const Rigidbody& body, Vec2 towards) {
  return body.object->InverseTransformPoint(Utils::ClosestPointFix(body, towards)) +
         Random::InsideUnitCircle() * kSpringAnchorJitter;
}

}  // namespace

COMPONENT(ShatteredObjectGenerator) {
  type.Authored(FIELDS(Sprite, PartCount, PartSizeRatio, PartMass, PartsLayer, PartsPhysicalProperties,
                       Brightness, RandomForceIntensity, RandomTorqueIntensity, GenerateOnStart));
  type.Authored(FIELDS(GenerateSoftJointsChance, ConnectTo, ConnectToRange, SoftJointStrengthRange));
}

void ShatteredObjectGenerator::OnFirstFrame() {
  // Without a rigid body on the object, the source is none and the shards start with just their
  // random push.
  if (GenerateOnStart) Generate(object, object->GetComponent<Rigidbody>());
}

int ShatteredObjectGenerator::Generate(Ref<GameObject> toReplace, Ref<Rigidbody> source,
                                       std::span<Ref<GameObject>> creationBuffer) {
  const std::string& name = (source ? source->object : object)->Name();
  Found<Rigidbody> shards;
  for (int i = 0; i < PartCount; ++i) {
    const Ref<GameObject> shard = CreateShard(i, name, toReplace);
    // A buffer that is too short takes the first shards; the others are still made and counted.
    if (i < std::ssize(creationBuffer)) creationBuffer[i] = shard;
    shards.push_back(shard->GetComponent<Rigidbody>());
    Launch(*shards.back(), source);
  }
  // A body that has disintegrated is nothing to hang on to.
  const bool mayConnect = source && ConnectTo && ConnectTo->object->IsActive();
  // With no object to replace, the shards were not moved on creation, and the zero vector stands
  // in for their position.
  if (GenerateSoftJointsChance > 0)
    AddSoftJoints(shards, toReplace ? toReplace->Position() : Vec2{}, mayConnect);
  return static_cast<int>(shards.size());
}

Ref<GameObject> ShatteredObjectGenerator::CreateShard(int index, std::string_view name,
                                                      Ref<GameObject> toReplace) const {
  // Put together while inactive, so that each component is created with its settings.
  const Ref<GameObject> shard = CreateObject(name);
  shard->SetActive(false);
  shard->SetLayer(PartsLayer);
  if (toReplace) {
    shard->SetPosition(toReplace->Position());
    shard->SetRotation(toReplace->Rotation());
    // The shard gets no parent here, so the world scale of the replaced object, parents included,
    // has to go into its local scale.
    shard->SetLocalScale(toReplace->WorldScale());
  }

  // The shard shader reads red and green as the start and the length of a range of the mask.
  const float share = 1 / static_cast<float>(PartCount);
  const Ref<SpriteRenderer> renderer = shard->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite;
  renderer->material = ProceduralShatterMaterialPool::Get(Sprite);
  // With 5 parts and a size ratio of 1, shard 2 gets red 0.4 and green 0.2, which are bytes 102
  // and 51 and so select mask reds 102 to 153. Shard 1 selects 51 to 102: neighbours share their
  // boundary value, as both ends count.
  renderer->color = {share * static_cast<float>(index), share * PartSizeRatio, Brightness, 1};

  shard->AddComponent<AudioSourceTimeScaleBehaviour>();
  shard->AddComponent<Optout>();
  shard->AddComponent<ShatteredShardBehaviour>();
  shard->AddComponent<DebrisComponent>();
  shard->AddComponent<PolygonCollider>()->SetPath(ShardOutline(renderer->color));
  shard->AddComponent<Rigidbody>()->SetMass(PartMass);

  const Ref<PhysicalBehaviour> body = shard->AddComponent<PhysicalBehaviour>();
  body->Properties = PartsPhysicalProperties;
  body->SpawnSpawnParticles = false;
  body->DisplayBloodDecals = false;
  body->HasOutline = false;
  body->PlaySliderSound = false;

  shard->SetActive(true);
  return shard;
}

std::vector<Vec2> ShatteredObjectGenerator::ShardOutline(Color range) const {
  // A copy, because the cached hull is shared by all shards with this range and is stretched
  // below.
  std::vector<Vec2> outline = ShatteredColliderShapeCache::GetPolygon(ProceduralShatterMaterialPool::Mask(),
                                                                      ToByte(range.r), ToByte(range.g));
  const Bounds area = Sprite->LocalBounds();
  // Stretches the unit square over the sprite: with bounds centred on the origin and a size of (2,
  // 4), the point (0.5, -0.5) becomes (1, -2). An empty outline stays empty.
  for (Vec2& point : outline) point = area.Centre() + point * area.Size();
  return outline;
}

void ShatteredObjectGenerator::Launch(Rigidbody& shard, Ref<Rigidbody> source) const {
  if (source) {
    shard.SetVelocity(source->Velocity());
    shard.SetAngularVelocity(source->AngularVelocity());
  }
  // Comes after the inherited velocity is set, which would otherwise overwrite the push. The
  // random vector is at most 1 long, so the impulse varies from nothing to the full intensity; the
  // torque below is the same for each shard.
  shard.AddImpulse(Random::InsideUnitCircle() * RandomForceIntensity);
  shard.AddTorque(RandomTorqueIntensity, ForceMode::Impulse);
}

void ShatteredObjectGenerator::AddSoftJoints(const Found<Rigidbody>& shards, Vec2 origin,
                                             bool mayConnect) const {
  // The point is looked up only if connecting is allowed, because `ConnectionPoint` dereferences
  // `ConnectTo`.
  const Vec2 connectionPoint = mayConnect ? ConnectionPoint(origin) : origin;
  for (size_t a = 0; a < shards.size(); ++a) {
    // Starting at `a + 1` rolls once for each pair and never joins a shard to itself: 5 shards
    // give 10 rolls.
    for (size_t b = a + 1; b < shards.size(); ++b)
      if (Random::Value() <= GenerateSoftJointsChance) AddSpring(shards[a], shards[b]);
    if (Random::Value() < GenerateSoftJointsChance && mayConnect &&
        Distance(shards[a]->WorldCentreOfMass(), connectionPoint) < ConnectToRange)
      Connect(shards[a]);
  }
}

void ShatteredObjectGenerator::AddSpring(Ref<Rigidbody> a, Ref<Rigidbody> b) const {
  // Both anchors are sought towards the midpoint, so they lie on the sides where the two shards
  // face each other.
  const Vec2 between = (a->Position() + b->Position()) * 0.5f;
  const Ref<SpringJoint> spring = a->object->AddComponent<SpringJoint>();
  spring->SetConnectedBody(b);
  spring->SetAnchor(SpringAnchor(*a, between));
  spring->SetConnectedAnchor(SpringAnchor(*b, between));
  spring->SetFrequency(kSpringFrequency);
  spring->SetDampingRatio(1);
  // The default range of 25 to 50 gives springs that break at 5 to 10, well before the joints to
  // `ConnectTo`, which use the range unscaled.
  spring->breakForce = Utils::RandomBetween(SoftJointStrengthRange) * kSpringStrengthShare;
  // Shortens the length that the joint has once both anchors are set: 2 becomes 1.9, so the spring
  // pulls the shards together.
  spring->SetDistance(spring->Distance() * kSpringLengthShare);
}

void ShatteredObjectGenerator::Connect(Ref<Rigidbody> shard) const {
  const Ref<FixedJoint> joint = shard->object->AddComponent<FixedJoint>();
  joint->SetConnectedBody(ConnectTo);
  // The anchor is local to the shard, hence the conversion of its world centre of mass.
  joint->SetAnchor(shard->object->InverseTransformPoint(shard->WorldCentreOfMass()));
  joint->SetFrequency(kConnectionFrequency);
  joint->breakForce = Utils::RandomBetween(SoftJointStrengthRange);
}

// Needs `ConnectTo` to be set. For a physical body this is the point of its sprite's bounds
// closest to `origin`; for another it is the midpoint, so (2, 0) and (0, 0) give (1, 0).
Vec2 ShatteredObjectGenerator::ConnectionPoint(Vec2 origin) const {
  if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(ConnectTo->object))
    return body->spriteRenderer->WorldBounds().ClosestPoint(origin);
  return (ConnectTo->Position() + origin) * 0.5f;
}

COMPONENT(ShatteredShardBehaviour) {}

COMPONENT(ShatteredObjectSpriteInitialiser) {
  type.Saved(FIELDS(BoneGenerator, FleshGenerator, SkinGenerator));
}

// Changes only what later calls of `Generate` will cut up; shards that exist already keep their
// sprite.
void ShatteredObjectSpriteInitialiser::UpdateSprites(const LimbSprites& sprites) {
  if (!object->GetComponent<SkinMaterialHandler>()) return;
  if (BoneGenerator && sprites.Bone) BoneGenerator->Sprite = sprites.Bone;
  if (FleshGenerator && sprites.Flesh) FleshGenerator->Sprite = sprites.Flesh;
  if (SkinGenerator && sprites.Skin) SkinGenerator->Sprite = sprites.Skin;
}

}  // namespace game
