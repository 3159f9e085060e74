/*
 * Implements an object's place in the tree, its component searches and its message delivery.
 * Changes of activity, parent or components are stored or linked first, and then the scene is
 * asked to refresh what they affect. Callbacks and message handlers may change the tree or add
 * components while they run, so the loops that call them work by index or over copies. The
 * `callbacks` mask and the `answers` filter let an object with no interested component return
 * early.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <bit>

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_state.h"

namespace engine {

RAGMIRE_DESCRIBE(GameObject, Object) {
  type.Runtime(ACCESSORS(Position, Rotation, LocalPosition, LocalRotation, LocalScale, Name, Tag));
  type.Runtime(GETTERS(IsActive, IsActiveSelf, GetLayer, Parent));
  type.Operations(METHODS(SetActive));
}

void GameObject::SetLayer(Layer newLayer) {
  if (std::exchange(layer, newLayer) != newLayer)
    Notify(callback::kLayerChanged, &Component::OnLayerChanged, "OnLayerChanged");
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + Name() : Name(); }

void GameObject::SetActive(bool on) {
  // The switch is stored in any case, but the scene hears of it only if it changed and the
  // object's handle still resolves.
  if (std::exchange(activeSelf, on) != on && GetHandle().Resolve()) Service<Scene>().Refresh(*this);
}

Ref<GameObject> GameObject::Root() const {
  const GameObject* root = this;
  while (root->parent) root = root->parent;
  return root;
}

bool GameObject::IsWithin(Ref<GameObject> ancestor) const {
  const GameObject* wanted = ancestor.Get();
  // Starting at the object itself makes it count as within itself. A null ancestor gives false,
  // since the walk then ends past the root.
  const GameObject* object = this;
  while (object && object != wanted) object = object->parent;
  return object != nullptr;
}

void GameObject::SetParent(Ref<GameObject> newParent, Keep keep) {
  // Setting the present parent again returns here, so the object keeps its place among its
  // siblings instead of becoming the last.
  if (newParent == parent || dying) return;
  // `IsWithin` is true for the object itself too, so this also refuses to make an object its own
  // parent.
  if (newParent && newParent->IsWithin(this)) throw std::logic_error(Path() + " cannot be its own ancestor");
  if (newParent && newParent->dormant != dormant)
    throw std::logic_error(Path() + " cannot move between a template and the scene");

  Scene& scene = Service<Scene>();
  GameObject* const oldParent = parent;
  // Copied before the links change, because `World` returns a reference to the cache and the old
  // pose is needed afterwards.
  const WorldPose before = World();
  BeginMove();
  scene.Unlink(*this);
  scene.Link(*this, newParent.Get());
  if (keep == Keep::WorldPose) {
    // The local scale is what remains after the new parent's share: a world scale of 6 under a
    // parent of 2 becomes 3. A root has no parent to divide by and takes the world scale as it is.
    SetLocalScale(parent ? before.scale / parent->WorldScale() : before.scale);
    SetPosition(before.matrix.origin);
    SetRotation(before.rotation);
  }

  NotifyParentChanged();
  scene.Refresh(*this);
  if (oldParent) oldParent->NotifyChildrenChanged();
  Scene::TellOfNewChild(*this);
}

Found<GameObject> GameObject::Children() const {
  Found<GameObject> found;
  for (GameObject* child : children) found.push_back(child);
  return found;
}

Found<GameObject> GameObject::Subtree(Search search) const {
  Found<GameObject> found;
  // The lambda receives itself as `self` in order to recurse. The starting object is included
  // whatever its own switch says, while under `ActiveOnly` a child that is switched off hides its
  // whole branch.
  const auto visit = [&](const auto& self, const GameObject& object) -> void {
    found.push_back(object);
    for (const GameObject* child : object.children)
      if (child->activeSelf || search == Search::IncludeInactive) self(self, *child);
  };
  visit(visit, *this);
  return found;
}

// Resolves one name per call: "Arm/Hand" looks for a child "Arm" and asks it for "Hand". An empty
// path is the object itself, which ends the recursion.
Ref<GameObject> GameObject::Find(std::string_view path) const {
  if (path.empty()) return this;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
  if (first == ".") return Find(rest);
  if (first == "..") return parent ? parent->Find(rest) : nullptr;
  // Siblings may share a name, so a match whose branch lacks the rest of the path does not end the
  // search.
  for (const GameObject* child : children)
    if (child->Name() == first)
      if (const Ref<GameObject> found = child->Find(rest)) return found;
  return nullptr;
}

int GameObject::SiblingIndex() const {
  // Roots have no parent to list them, so their index is their place in the scene's list of roots.
  const std::span<GameObject* const> siblings = parent ? parent->ChildSpan() : Service<Scene>().roots;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent) return;
  GameObject** const from = parent->children.begin() + SiblingIndex();
  GameObject** const to = parent->children.begin() + Clamp(index, 0, parent->ChildCount() - 1);
  if (from == to) return;
  // Rotating shifts only the siblings between the two places and keeps their order. With A B C D,
  // moving index 0 to 2 gives B C A D, and moving index 3 to 1 gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  parent->NotifyChildrenChanged();
}

// Tests the mask twice: once for the whole object, then for each component's type. Components that
// are not yet created or already destroyed are passed over.
void GameObject::Notify(uint16_t callback, void (Component::*method)(), const char* what) {
  if (!(callbacks & callback)) return;
  // By index, over those there were: a callback may add components.
  for (size_t i = 0, count = components.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
    Component* component = components[i].component;
    if ((components[i].type->callbacks & callback) && component->life.created && !component->life.destroyed)
      Guarded(component, what, [&] { (component->*method)(); });
  }
}

void GameObject::NotifyParentChanged() {
  Notify(callback::kParentChanged, &Component::OnParentChanged, "OnParentChanged");
  // Walks a copy of the list, as a callback may change the children. Parents are told before what
  // is below them.
  for (GameObject* child : SmallVector(children)) child->NotifyParentChanged();
}

void GameObject::NotifyChildrenChanged() {
  Notify(callback::kChildrenChanged, &Component::OnChildrenChanged, "OnChildrenChanged");
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  if (!GetHandle().Resolve()) detail::ThrowBadReference(typeid(GameObject), true);
  Scene& scene = Service<Scene>();
  Component& component = scene.NewComponent(*this, type);
  scene.Refresh(component);
  return component;
}

Ref<Component> GameObject::GetComponent(const TypeInfo& type) const {
  // The first match in the order of attachment wins, and a derived class counts as its base.
  for (const Attached& attached : components)
    if (attached.type->IsA(type)) return attached.component;
  return nullptr;
}

Ref<Component> GameObject::GetComponentInParent(const TypeInfo& type) const {
  for (const GameObject* object = this; object; object = object->parent)
    if (const Ref<Component> found = object->GetComponent(type)) return found;
  return nullptr;
}

Ref<Component> GameObject::GetComponentInChildren(const TypeInfo& type, Search search) const {
  // Searches depth first, so a match deep below the first child is found before one on the second
  // child.
  if (const Ref<Component> found = GetComponent(type)) return found;
  for (const GameObject* child : children)
    if (child->activeSelf || search == Search::IncludeInactive)
      if (const Ref<Component> found = child->GetComponentInChildren(type, search)) return found;
  return nullptr;
}

Found<Component> GameObject::GetComponents(const TypeInfo& type) const {
  Found<Component> found;
  for (const Attached& attached : components)
    if (attached.type->IsA(type)) found.push_back(attached.component);
  return found;
}

Found<Component> GameObject::GetComponentsInChildren(const TypeInfo& type, Search search) const {
  Found<Component> found;
  Collect(type, search, found);
  return found;
}

// Appends to the caller's list, so the whole recursion fills a single result, parents before
// children.
void GameObject::Collect(const TypeInfo& type, Search search, Found<Component>& found) const {
  for (const Attached& attached : components)
    if (attached.type->IsA(type)) found.push_back(attached.component);
  for (const GameObject* child : children)
    if (child->activeSelf || search == Search::IncludeInactive) child->Collect(type, search, found);
}

bool GameObject::Answers(size_t index, MessageId message) const {
  const TypeInfo& type = *components[index].type;
  // Message ids index the handler table directly. A type's table may be shorter than the id, which
  // means that it has no handler.
  return message < type.handlers.size() && type.handlers[message].thunk;
}

uint32_t GameObject::ReceiversOf(MessageId message) const {
  if (message != cachedMessage) {
    cachedReceivers = 0;
    // Components 0 and 2 answering gives binary 101, or 5. The mask has 32 bits, so callers come
    // here only with at most `kCachedComponents` components.
    for (size_t i = 0; i < components.size(); ++i) cachedReceivers |= uint32_t{Answers(i, message)} << i;
    cachedMessage = message;
  }
  return cachedReceivers;
}

void GameObject::Send(MessageId message, const void* payload) {
  if (!active || !answers.MayHave(message)) return;
  const auto deliver = [&](size_t index) {
    // Copies the entry rather than referring to it, since a handler that appends components may
    // move the array.
    const auto [component, type] = components[index];
    if (component->life.destroyed) return;
    try {
      type->handlers[message].Call(component, payload);
    } catch (...) {
      ReportCurrentException(component, MessageName(message));
    }
  };
  // Handlers may append components, but none is removed before the frame's callbacks are over. Those that
  // are appended hear the next message, not this one.
  if (components.size() <= kCachedComponents) {
    // Each round clears the lowest set bit: 5 delivers to component 0 and becomes 4, which
    // delivers to component 2 and becomes 0. The mask is a local copy, so a handler that sends
    // another message and replaces the cache does not disturb it.
    for (uint32_t receivers = ReceiversOf(message); receivers != 0; receivers &= receivers - 1)
      deliver(std::countr_zero(receivers));
    return;
  }
  for (size_t i = 0, count = components.size(); i < count; ++i)
    if (Answers(i, message)) deliver(i);
}

void GameObject::Broadcast(MessageId message, const void* payload) {
  if (!active) return;
  Send(message, payload);
  SmallVector<GameObject*, 32> below;
  // Copied after the object's own handlers have run, so children they add still hear the message,
  // while changes made during the walk below do not upset it.
  below.assign(children.begin(), children.end());
  for (GameObject* child : below) child->Broadcast(message, payload);
}

void GameObject::SendUpwards(MessageId message, const void* payload) {
  // `Send` skips an inactive object, but the climb goes on to its ancestors. The parent is read
  // after the handlers have run, so one that moves the object changes the route.
  for (GameObject* object = this; object; object = object->parent) object->Send(message, payload);
}

bool GameObject::Receives(MessageId message) const {
  // Asks only whether a handler exists; unlike `Send`, it does not look at whether the object is
  // active.
  if (components.size() <= kCachedComponents) return ReceiversOf(message) != 0;
  for (size_t i = 0; i < components.size(); ++i)
    if (Answers(i, message)) return true;
  return false;
}

}  // namespace engine
