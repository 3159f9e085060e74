/*
 * Components that bring a pooled effect back to its pool or reset it for the next user. The pool
 * passes itself along in OnPoolableInitialised at each hand-out; those that need it keep that
 * reference and give their object to Return when they are done.
 */
#include "core/pools/poolable_helpers.h"

#include "core/messages.h"
#include "core/pools/object_pool.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"

namespace game {

COMPONENT(PoolableParticleSystemHelper) {
  type.Receives<msg::OnPoolableInitialised>(&Self::OnPoolableInitialised);
  type.Receives<msg::ParticlesStopped>(&Self::OnParticlesStopped);
}

void PoolableParticleSystemHelper::OnCreate() {
  object->GetComponent<ParticleSystem>()->stopAction = ParticleSystem::StopAction::Report;
}

void PoolableParticleSystemHelper::OnParticlesStopped() {
  // Only a pool's broadcast sets this field, so an instance made by plain Instantiate ends up
  // here.
  if (!pool) throw std::runtime_error("Poolable object is unpooled!");
  pool->Return(object);
}

COMPONENT(PoolableSizeHelper) { type.Receives<msg::OnPoolableReinitialised>(&Self::OnPoolableReinitialised); }

COMPONENT(PoolOriginBehaviour) {
  type.Runtime(FIELDS(OriginPool));
  type.Receives<msg::OnPoolableInitialised>(&Self::OnPoolableInitialised);
}

COMPONENT(ReturnToPoolAfterTime) {
  type.Saved(FIELDS(Life));
  type.Receives<msg::OnPoolableInitialised>(&Self::OnPoolableInitialised);
}

void ReturnToPoolAfterTime::OnFrame() {
  time += Time::Delta();
  // Without a pool the time just runs on and the object stays.
  if (time > Life && pool) pool->Return(object);
}

void ReturnToPoolAfterTime::OnPoolableInitialised(Ref<ObjectPoolBehaviour> from) {
  // A reused instance keeps its components, so the old time would send it straight back.
  time = 0;
  pool = from;
}

}  // namespace game
