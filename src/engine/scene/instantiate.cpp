/*
 * Copies a tree of objects so that references between parts of the original point at the matching
 * parts of the copy. CopyTree first has CopyShape create the objects and components and list each
 * original with its copy. It then enters these pairs in `twins`, a table indexed by the original's
 * handle index, and copies the component members last, when Relink can look up any target within
 * the tree. Instantiate places the copy where a pose is given, and then wakes it.
 */
#include <cstring>

#include "engine/base/service.h"
#include "engine/reflect/type_of.h"
#include "engine/scene/scene_state.h"

namespace engine {
namespace {

// Under a template the copy is made dormant, as the objects of a template are.
GameObject& CopyUnder(const GameObject& original, Ref<GameObject> parent) {
  return Service<Scene>().CopyTree(original, parent.Get(), parent && parent->IsTemplate());
}

Ref<GameObject> Awaken(GameObject& copy) {
  Service<Scene>().Refresh(copy);
  Scene::TellOfNewChild(copy);
  return copy;
}

}  // namespace

Ref<GameObject> Instantiate(Original original, Ref<GameObject> parent) {
  return Awaken(CopyUnder(original.root, parent));
}

Ref<GameObject> Instantiate(Original original, Vec2 position, float degrees, Ref<GameObject> parent) {
  GameObject& copy = CopyUnder(original.root, parent);
  // These take world values, so the copy must already be linked to its parent. Awaken comes after
  // them and finds the final pose.
  copy.SetPosition(position);
  copy.SetRotation(degrees);
  return Awaken(copy);
}

GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, bool dormant) {
  std::vector<Twin> made;
  // Linked to its parent only afterwards, since that may be inside the original.
  GameObject& copy = CopyShape(original, nullptr, dormant, made);
  Unlink(copy);
  Link(copy, parent);

  for (const Twin& twin : made) {
    if (twins.size() <= twin.original.index) twins.resize(twin.original.index + 1);
    twins[twin.original.index] = twin;
  }
  for (const Twin& twin : made) {
    Entity* entity = twin.copy.Resolve();
    // CopyShape has already set the fields of the objects.
    if (entity->GetType().kind != TypeKind::Component) continue;
    Component& component = static_cast<Component&>(*entity);
    Guarded(&component, "copying",
            [&] { CopyMembers(static_cast<const Component&>(*twin.original.Resolve()), component); });
  }
  // An entry left here would make a later copy's references to this original point into this copy.
  // Clearing by pair costs time by the size of the tree, not of the table.
  for (const Twin& twin : made) twins[twin.original.index] = {};
  return copy;
}

GameObject& Scene::CopyShape(const GameObject& original, GameObject* parent, bool dormant,
                             std::vector<Twin>& made) {
  GameObject& copy = NewObject("", parent, dormant);
  copy.name = original.name;
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.isStatic = original.isStatic;
  copy.activeSelf = original.activeSelf;
  // Read through Local(), because the stored local pose is out of date after the simulation has
  // moved the original.
  copy.local = original.Local();
  made.push_back({original.GetHandle(), copy.GetHandle()});
  for (const auto& [component, type] : original.components)
    made.push_back({component->GetHandle(), NewComponent(copy, *type).GetHandle()});
  for (const GameObject* child : original.children) CopyShape(*child, &copy, dormant, made);
  return copy;
}

void Scene::CopyMembers(const Component& original, Component& copy) {
  for (const Member& member : copy.GetType().members) {
    if (member.persistence == Persistence::Runtime) continue;
    const TypeInfo& type = *member.type;
    alignas(std::max_align_t) std::byte small[32];
    if (member.IsField()) {
      type.Copy(member.Address(&copy), member.Address(&original));
      Relink(type, member.Address(&copy));
    } else if (type.isTrivial && type.size <= sizeof small) {
      // The buffer is raw storage that is neither constructed nor destroyed, so it serves trivial
      // types alone. A trivial type of 40 bytes does not fit its 32 and goes through Value.
      member.get(&original, small);
      Relink(type, small);
      // Set after relinking, so that the setter sees the target in the copy and not the one in the
      // original.
      member.set(&copy, small);
    } else {
      Value value = member.Get(&original);
      Relink(type, value.Data());
      member.set(&copy, value.Data());
    }
  }
}

/// Points the references inside a copied value at the copies of their targets.
void Scene::Relink(const TypeInfo& type, void* value) const {
  if (!type.holdsReferences) return;
  switch (type.kind) {
    case TypeKind::Reference: {
      Handle handle;
      std::memcpy(&handle, value, sizeof handle);
      // The whole handle must match: with index 7, generation 3 in the table, an old reference to
      // index 7, generation 2 is left as it is. So is a reference to something outside the copied
      // tree.
      if (handle.index < twins.size() && twins[handle.index].original == handle)
        std::memcpy(value, &twins[handle.index].copy, sizeof handle);
      break;
    }
    case TypeKind::Event:
      for (EventBinding& binding : static_cast<EventBase*>(value)->bindings) {
        Relink(TypeOf<Ref<Entity>>(), &binding.target);
        if (binding.argument) Relink(*binding.argument.Type(), binding.argument.Data());
      }
      break;
    case TypeKind::Struct:
      for (const Member& member : type.members)
        if (member.IsField()) Relink(*member.type, member.Address(value));
      break;
    default:
      for (size_t i = 0; i < type.count(value); ++i) Relink(*type.element, type.ElementAt(value, i));
  }
}

}  // namespace engine
