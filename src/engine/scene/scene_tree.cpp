/*
 * Builds and searches the object tree. `NewObject` and `NewComponent` place things in pool memory
 * and connect them, still inactive; `CreateObject` then refreshes the object and tells its parent.
 * Parentless objects stand in `roots` or, if dormant, in `templateRoots`, and the searches walk
 * only the former.
 */
#include <algorithm>

#include "engine/base/ordered_map.h"
#include "engine/base/service.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_state.h"

namespace engine {
namespace {

// Lets a component's constructor ask for its object. Meaningful only while `type.construct` runs,
// as it is not reset afterwards.
GameObject* underConstruction = nullptr;

}  // namespace

GameObject& Scene::NewObject(std::string_view objectName, GameObject* parent, bool dormant) {
  GameObject& object = *new (objectPool.Allocate()) GameObject;
  object.typeInfo = &TypeOfClass<GameObject>();
  object.SetName(objectName);
  // Set ahead of `Link`, which chooses the list of roots by it.
  object.dormant = dormant;
  object.worldStale = GameObject::Stale::Moved;
  Link(object, parent);
  return object;
}

Component& Scene::NewComponent(GameObject& object, const TypeInfo& type) {
  if (type.kind != TypeKind::Component)
    throw std::logic_error("A component class lacks its COMPONENT description");
  if (!type.construct) throw std::logic_error(type.name + " is abstract");
  void* memory = StateOf(type).pool.Allocate();
  underConstruction = &object;
  type.construct(memory);
  Component& component = *static_cast<Component*>(memory);
  component.typeInfo = &type;
  object.components.push_back({&component, &type});
  object.ForgetReceivers();
  // A union over the object's components, which `Detach` builds again when one leaves.
  object.callbacks |= type.callbacks;
  object.answers.Add(type.answers);
  return component;
}

GameObject* Scene::ObjectUnderConstruction() { return underConstruction; }

Scene::ClassState& Scene::StateOf(const TypeInfo& type) {
  // With 5 entries and index 7 this grows to 8; the slots between stay null until their class is
  // used.
  if (classes.size() <= static_cast<size_t>(type.index)) classes.resize(type.index + 1);
  if (!classes[type.index]) classes[type.index] = std::make_unique<ClassState>(type.size);
  return *classes[type.index];
}

void Scene::Link(GameObject& object, GameObject* parent) {
  object.parent = parent;
  if (parent)
    parent->children.push_back(&object);
  else
    (object.dormant ? templateRoots : roots).push_back(&object);
}

void Scene::Unlink(GameObject& object) {
  if (object.parent) {
    RemoveFirst(object.parent->children, &object);
  } else {
    // From the back: short-lived objects are the ones that come and go.
    std::vector<GameObject*>& list = object.dormant ? templateRoots : roots;
    // In [A, B, C], a reverse search for B has its base at C, so one step back is B. The object
    // must be in the list.
    list.erase(std::find(list.rbegin(), list.rend(), &object).base() - 1);
  }
  object.parent = nullptr;
}

Ref<GameObject> CreateObject(std::string_view name, Ref<GameObject> parent) {
  Scene& scene = Service<Scene>();
  GameObject& object = scene.NewObject(name, parent.Get(), parent && parent->IsTemplate());
  // The parent is told after this, so that it finds the child with its activity settled.
  scene.Refresh(object);
  Scene::TellOfNewChild(object);
  return object;
}

void Scene::TellOfNewChild(GameObject& child) {
  if (child.parent) child.parent->NotifyChildrenChanged();
}

Found<GameObject> RootObjects() {
  Found<GameObject> found;
  for (GameObject* root : Service<Scene>().roots) found.push_back(root);
  return found;
}

Found<Component> FindComponents(const TypeInfo& type, Search search) {
  Found<Component> found;
  for (GameObject* root : Service<Scene>().roots) {
    if (search == Search::ActiveOnly && !root->IsActive()) continue;
    for (Ref<Component> component : root->GetComponentsInChildren(type, search)) found.push_back(component);
  }
  return found;
}

Ref<GameObject> FindObject(std::string_view name) {
  for (GameObject* root : Service<Scene>().roots)
    for (Ref<GameObject> object : root->Subtree())
      if (object->IsActive() && object->Name() == name) return object;
  return nullptr;
}

}  // namespace engine
