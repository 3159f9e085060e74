/*
 * Carries engine state through snapshots in saved fields. Handlers or per-frame code keep a field
 * current while the item lives, and the first frame, or OnAfterDeserialise in a rebuilt copy,
 * applies it again. CannotShare instead answers the rebuild by putting a fresh item in its place.
 */
#include "state/serialisation_helpers.h"

#include "core/behaviours/audio_source_time_scale.h"
#include "core/freeze_behaviour.h"
#include "core/messages.h"
#include "core/utils/layers.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/catalog/spawnable_asset.h"
#include "state/contraptions/thumbnail_creator.h"
#include "state/serialise_instructions.h"
#include "state/undo.h"

namespace game {

COMPONENT(JointSerialisationHelper) {
  type.Authored(FIELDS(Joint));
  type.Saved(FIELDS(Broken));
  type.Receives<msg::OnJointBreak2D>(&Self::OnJointBreak);
  type.Receives<msg::OnAfterDeserialise>(&Self::RemoveIfBroken);
}

void JointSerialisationHelper::RemoveIfBroken() {
  if (Broken) Destroy(Joint);
}

COMPONENT(ParticleSystemSerialisationHelper) {
  type.Authored(FIELDS(ParticleSystems));
  type.Saved(FIELDS(IsPlaying));
}

// Has to run before the first OnFrame, which overwrites the restored IsPlaying with what the
// system is doing.
void ParticleSystemSerialisationHelper::OnFirstFrame() {
  if (ParticleSystems) IsPlaying ? ParticleSystems->Play() : ParticleSystems->Stop();
}

void ParticleSystemSerialisationHelper::OnFrame() {
  IsPlaying = ParticleSystems && ParticleSystems->IsEmitting();
}

COMPONENT(FreezeSerialisationHelper) {
  type.Saved(FIELDS(IsFrozen));
  type.Receives<msg::OnUserFreeze>(&Self::OnUserFreeze);
  type.Receives<msg::OnUserUnfreeze>(&Self::OnUserUnfreeze);
}

// The else branch matters too: an object that already carries a FreezeBehaviour loses it when the
// saved flag says unfrozen.
void FreezeSerialisationHelper::OnFirstFrame() {
  if (IsFrozen)
    object->GetOrAddComponent<FreezeBehaviour>();
  else
    Destroy(object->GetComponent<FreezeBehaviour>());
}

COMPONENT(LayerSerialisationBehaviour) { type.Saved(FIELDS(Layer)); }

// A saved layer within range is applied to the object. The initial -1, or a number past the last
// layer, is replaced by the object's current layer.
void LayerSerialisationBehaviour::OnFirstFrame() {
  if (Layer >= 0 && Layer < kLayerCount)
    Utils::SetLayer(object, static_cast<engine::Layer>(Layer), true);
  else
    Layer = static_cast<int>(object->GetLayer());
}

COMPONENT(CannotShare) {
  type.Authored(FIELDS(Substitute));
  type.Receives<msg::OnAfterDeserialise>(&Self::OnAfterDeserialise);
}

void CannotShare::OnAfterDeserialise() {
  const Ref<GameObject> replacement = Instantiate(Substitute->Prefab, object->Position(), object->Rotation());
  replacement->AddComponent<AudioSourceTimeScaleBehaviour>();
  // Makes the replacement a full item, so it can be captured in turn under the substitute's name.
  replacement->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = Substitute;
  // When the thumbnail creator adopts the item, no undo entry is made for it.
  if (!ThumbnailCreator::Adopt(replacement))
    UndoControllerBehaviour::RegisterAction(std::make_unique<ObjectCreationAction>(replacement));
  Destroy(object);
}

}  // namespace game
