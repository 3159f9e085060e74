/*
 * Decides which parts of an item belong to its snapshot and builds that snapshot. The first frame
 * fixes the list of children and hands out missing identities; GetCurrentState later reads the
 * poses of that list and lets ObjectState pack the components.
 */
#include "state/serialise_instructions.h"

#include "core/utils/layers.h"
#include "engine/reflect/describe.h"
#include "interaction/catalog/spawnable_asset.h"
#include "state/object_state.h"
#include "state/optout.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(SerialisableIdentity) {
  type.Saved(FIELDS(UniqueIdentity));
  type.Runtime(GETTERS(IdentityForInspector));
}

COMPONENT(SerialiseInstructions) {
  // Skipped because the asset's name already travels in the state and the child list is gathered
  // again on the first frame.
  type.Mark(SkipSerialisationAttribute{});
  type.Authored(FIELDS(OriginalSpawnableAsset));
  type.Runtime(FIELDS(RelevantTransforms));
}

void SerialiseInstructions::OnFirstFrame() {
  RelevantTransforms.clear();
  for (Ref<GameObject> part : object->Subtree(Search::IncludeInactive)) {
    if (part != object && part->GetComponent<Optout>()) continue;
    // Another item that is mounted on this one answers for itself.
    const auto owner = part->GetComponentInParent<SerialiseInstructions>();
    // The nearest SerialiseInstructions upwards owns a part, so those of a mounted item are passed
    // over here.
    if (owner.Get() != this) continue;
    if (part != object) RelevantTransforms.push_back(part);
    if (!part->GetComponent<SerialisableIdentity>()) part->AddComponent<SerialisableIdentity>()->Regenerate();
  }
}

ObjectState SerialiseInstructions::GetCurrentState(Vec2 origin) const {
  ObjectState state{OriginalSpawnableAsset->name,
                    {object->Position() - origin, Vec3(object->LocalScale(), 1), object->Rotation()}};
  for (Ref<GameObject> child : RelevantTransforms) {
    // Parts destroyed since the first frame are left out.
    if (!child) continue;
    const std::string path = Utils::GetHierachyPath(child);
    // Position and rotation are relative to the root, not to the direct parent: a child at 100
    // degrees on a root at 30 stores 70. The scale stays local.
    const TransformPrototype pose{object->InverseTransformPoint(child->Position()),
                                  Vec3(child->LocalScale(), 1), child->Rotation() - object->Rotation()};
    if (!state.Children.Add(path, pose)) throw std::runtime_error(path + " duplicate found");
  }
  state.PackComponentData(*object, RelevantTransforms);
  return state;
}

}  // namespace game
