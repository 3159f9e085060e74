/*
 * Passes a vase's sprite on to its debris, both the loose shards and the particles, so that the
 * pieces match whichever pattern the vase was showing when it broke.
 */
#include "core/breakage/vase.h"

#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game {

COMPONENT(VaseBehaviour) {}

void VaseBehaviour::OnCreate() {
  DestroyableBehaviour::OnCreate();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
}

void VaseBehaviour::OnDebrisCreated(Ref<GameObject> debris, Vec2 velocity) {
  // The debris must carry a `VaseDebrisBehaviour` on its root. It gets its sprite before the base
  // class handles it.
  debris->GetComponent<VaseDebrisBehaviour>()->SetSprite(spriteRenderer->sprite);
  DestroyableBehaviour::OnDebrisCreated(debris, velocity);
}

COMPONENT(VaseDebrisBehaviour) { type.Authored(FIELDS(SmallDebris, Shards)); }

void VaseDebrisBehaviour::SetSprite(const Asset<Sprite>& vaseSprite) {
  SmallDebris->colorSource = vaseSprite;
  for (Ref<SpriteRenderer> shard : Shards) shard->sprite = vaseSprite;
}

}  // namespace game
