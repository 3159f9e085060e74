/*
 * Saves the components of an item and its children as prototypes, and rebuilds the item from its
 * prefab. CreateNew restores poses and components; LinkReferences is a second pass, to be run on
 * the finished copy. Both passes pair prototypes with components by class and order, through
 * Match, so the order in which Capture lists them must be kept.
 */
#include "state/object_state.h"

#include "core/behaviours/audio_source_time_scale.h"
#include "core/utils/layers.h"
#include "engine/reflect/type.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/spawnable_asset.h"
#include "mods/texture_pack_applier.h"
#include "state/optout.h"
#include "state/serialise_instructions.h"
#include "state/skip_serialisation.h"

namespace game {
namespace {

ObjectState::Prototypes Capture(const GameObject& object) {
  ObjectState::Prototypes prototypes;
  for (Ref<Component> component : object.GetComponents<Component>())
    if (ObjectState::IsComponentToSerialise(*component))
      prototypes.push_back(ComponentPrototype::Of(*component));
  return prototypes;
}

/// Takes the first component of exactly this class out of `unmatched`.
Ref<Component> Match(Found<Component>& unmatched, const TypeInfo* type) {
  // Clearing the slot makes a second prototype of the same class take the second such component. A
  // derived class does not match its base.
  for (Ref<Component>& component : unmatched)
    if (component && &component->GetType() == type) return std::exchange(component, nullptr);
  return nullptr;
}

Ref<GameObject> FindChild(const GameObject& root, const std::string& path) {
  const Ref<GameObject> child = root.Find(path);
  if (!child) LogWarning("Copied transform child not found: {}", path);
  return child;
}

Asset<SpawnableAsset> FindItem(const std::string& name) {
  Asset<SpawnableAsset> item = CatalogBehaviour::Main ? CatalogBehaviour::Main->GetSpawnable(name) : nullptr;
  if (!item) item = Load<SpawnableAsset>("SpawnableAssets/" + name);
  if (!item) throw std::runtime_error("SpawnableAsset " + name + " not found");
  return item;
}

}  // namespace

bool ObjectState::IsComponentToSerialise(const Component& component) {
  const TypeInfo& type = component.GetType();
  return !type.builtIn && !type.marks.Find<SkipSerialisationAttribute>();
}

void ObjectState::PackComponentData(const GameObject& origin, const std::vector<Ref<GameObject>>& children) {
  ChildComponentData.clear();
  // Children with an Optout are left without data, though Restore still poses them if Children
  // lists their paths.
  for (Ref<GameObject> child : children)
    if (child && !child->GetComponent<Optout>())
      ChildComponentData.Add(Utils::GetHierachyPath(child), Capture(*child));
  RootComponentData = Capture(origin);
}

Ref<GameObject> ObjectState::CreateNew(Vec2 origin, bool flipped) const {
  const Asset<SpawnableAsset> item = FindItem(SpawnableAssetName);
  // Flipping mirrors about the vertical line through the origin given: with origin (10, 0), an
  // offset of (2, 1) lands at (8, 1) and a rotation of 30 becomes -30.
  const float side = flipped ? -1 : 1;
  const Ref<GameObject> root =
      Instantiate(item->Prefab, origin + Root.RelativePosition * Vec2(side, 1), Root.RelativeRotation * side);
  try {
    Restore(*root);
  } catch (...) {
    root->SetActive(false);
    Destroy(root);
    throw;
  }
  // Added after Restore, so that Reconstruct does not meet these among the prefab's components.
  root->AddComponent<TexturePackApplier>();
  root->AddComponent<AudioSourceTimeScaleBehaviour>();
  root->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = item;
  root->SetName(item->name);
  CatalogBehaviour::SpawnedObjects().push_back(root);
  return root;
}

void ObjectState::Restore(GameObject& root) const {
  // The root's scale comes first because TransformPoint depends on it. A child's rotation is
  // relative to the root, while its scale is local to its parent.
  root.SetLocalScale(Vec2(Root.LocalScale));
  for (const auto& [path, pose] : Children) {
    const Ref<GameObject> child = FindChild(root, path);
    if (!child) continue;
    child->SetPosition(root.TransformPoint(pose.RelativePosition));
    child->SetRotation(pose.RelativeRotation + root.Rotation());
    child->SetLocalScale(Vec2(pose.LocalScale));
    if (const Prototypes* prototypes = ChildComponentData.Find(path)) Reconstruct(*child, *prototypes);
  }
  Reconstruct(root, RootComponentData);
}

void ObjectState::Reconstruct(GameObject& target, const Prototypes& prototypes) {
  // Components of the prefab that no prototype claims stay as they are.
  Found<Component> unmatched = target.GetComponents<Component>();
  for (const ComponentPrototype& prototype : prototypes) {
    const TypeInfo* type = prototype.Type;
    // Thrown before the type is used; CreateNew then removes the half-built item.
    if (!type || type->kind != TypeKind::Component || type->builtIn)
      throw std::runtime_error(target.Path() + " was saved with a component that does not exist");
    const Ref<Component> matched = Match(unmatched, type);
    prototype.InjectIntoComponent(matched ? *matched : *target.AddComponent(*type));
  }
}

void ObjectState::LinkReferences(GameObject& target, const ReferencePool& pool) const {
  for (const auto& [path, pose] : Children) {
    const Ref<GameObject> child = FindChild(target, path);
    const Prototypes* prototypes = ChildComponentData.Find(path);
    if (child && prototypes) LinkReferencesFrom(*child, *prototypes, pool);
  }
  LinkReferencesFrom(target, RootComponentData, pool);
}

void ObjectState::LinkReferencesFrom(GameObject& target, const Prototypes& prototypes,
                                     const ReferencePool& pool) {
  // Starts from a fresh list, as Reconstruct did, so that repeated classes pair up in the same
  // order. A prototype without a partner is skipped here and not given a new component.
  Found<Component> unmatched = target.GetComponents<Component>();
  for (const ComponentPrototype& prototype : prototypes)
    if (const Ref<Component> matched = Match(unmatched, prototype.Type))
      prototype.LinkReferencesToComponent(*matched, pool);
}

}  // namespace game
