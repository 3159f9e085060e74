/*
 * Gives an object a random push, size or sprite as it comes into being. The push waits for the
 * first frame, while size and sprite are settled on creation. RandomSpriteBehaviour holds the
 * chosen index and announces each change through OnAfterChange; the child components listen to
 * that and look up the same index in their own lists, so the lists must be in matching order.
 */
#include "core/behaviours/variation.h"

#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {

COMPONENT(RandomForceAtStart) {
  type.Authored(FIELDS(PositionalVelocityStrength, RotationalVelocityStrength));
}

void RandomForceAtStart::OnFirstFrame() {
  const Ref<Rigidbody> body = object->GetComponent<Rigidbody>();
  body->AddImpulse(Random::InsideUnitCircle() * PositionalVelocityStrength);
  body->AddTorque(Random::Range(-1, 1) * RotationalVelocityStrength, ForceMode::Impulse);
  Destroy(this);
}

COMPONENT(RandomSpawnedSize) { type.Authored(FIELDS(Range)); }

// One roll serves both axes, so the shape keeps its proportions.
void RandomSpawnedSize::OnCreate() { object->SetLocalScale(Vec2(Utils::RandomBetween(Range))); }

COMPONENT(RandomSpriteBehaviour) {
  type.Saved(FIELDS(chosenIndex));
  type.Authored(FIELDS(PickRandomOnStart, RefreshOutlineOnChange, sprites, OnAfterChange));
  type.Operations(METHODS(SetSpriteToIndex));
}

void RandomSpriteBehaviour::OnCreate() {
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  if (enabled) {
    // Drops any index already held, so that the call below rolls anew.
    if (PickRandomOnStart) chosenIndex = kNotChosen;
    SetSpriteToIndex();
  }
  // Only now, since a body has no outline to refresh before its first frame.
  phys = object->GetComponent<PhysicalBehaviour>();
}

void RandomSpriteBehaviour::SetSpriteToIndex() {
  const int count = static_cast<int>(sprites.size());
  if (count == 0) return;
  // Has to come before the range checks, which would take the marker for a negative index and show
  // the last sprite.
  if (chosenIndex == kNotChosen) chosenIndex = PickRandomOnStart ? Random::RangeInt(0, count) : 0;
  // With 4 sprites, 4 or 9 becomes 0 and -1 becomes 3.
  if (chosenIndex >= count) chosenIndex = 0;
  if (chosenIndex < 0) chosenIndex = count - 1;

  spriteRenderer->sprite = sprites[chosenIndex];
  if (RefreshOutlineOnChange && phys) phys->RefreshOutline();
  // Comes last, because listeners read chosenIndex and need it within range.
  OnAfterChange();
}

COMPONENT(RandomSpriteChildBehaviour) { type.Authored(FIELDS(Sprites)); }

void RandomSpriteChildBehaviour::OnCreate() {
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  parent = object->GetComponentInParent<RandomSpriteBehaviour>();
  parent->OnAfterChange.Add(this, &RandomSpriteChildBehaviour::SyncSprite);
  // The parent may have chosen before this listener was added, so its present choice is fetched at
  // once.
  SyncSprite();
}

void RandomSpriteChildBehaviour::SyncSprite() {
  const int index = parent->chosenIndex;
  // The index may still be kNotChosen, or lie past the end of a shorter list here. The sprite then
  // stays as it is.
  if (index >= 0 && index < std::ssize(Sprites)) spriteRenderer->sprite = Sprites[index];
}

}  // namespace game
