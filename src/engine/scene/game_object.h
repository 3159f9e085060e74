#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/small_vector.h"
#include "engine/base/symbol.h"
#include "engine/math/affine.h"
#include "engine/reflect/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"
#include "engine/scene/message.h"

namespace engine {

/// What a search found. It is a copy, so it can be walked while the scene changes.
template <class T>
using Found = SmallVector<Ref<T>, 16>;

/// Whether a search enters children that are switched off.
enum class Search { ActiveOnly, IncludeInactive };
/// Which pose stays as it is when an object gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A node of the scene: a name, a pose in the plane, children and components.
/// Made by `CreateObject` or `Instantiate` and ended by `Destroy` (scene.h).
class GameObject final : public Entity {
 public:
  /// Marks map geometry that never moves.
  bool isStatic = false;

  const std::string& Name() const { return name.Text(); }
  void SetName(std::string_view text) { name = Symbol(text); }
  const std::string& Tag() const { return tag.Text(); }
  void SetTag(std::string_view text) { tag = Symbol(text); }
  Layer GetLayer() const { return layer; }
  void SetLayer(Layer newLayer);
  /// "Crate/Lid", starting with the root's name.
  std::string Path() const;

  // Activity

  /// Its own switch.
  bool IsActiveSelf() const { return activeSelf; }
  /// Switched on, and so are all its ancestors. Never true inside a template.
  bool IsActive() const { return active; }
  /// Takes effect at once.
  void SetActive(bool on);
  /// Part of a template rather than of the scene.
  bool IsTemplate() const { return dormant; }
  /// Its destruction was asked for, or has begun.
  bool IsBeingDestroyed() const { return doomed; }

  // The tree

  Ref<GameObject> Parent() const { return parent; }
  /// The topmost ancestor, or itself.
  Ref<GameObject> Root() const;
  /// Null makes it a root. It becomes the last child.
  void SetParent(Ref<GameObject> newParent, Keep keep = Keep::WorldPose);
  /// True also for itself.
  bool IsWithin(Ref<GameObject> ancestor) const;

  int ChildCount() const { return static_cast<int>(children.size()); }
  Ref<GameObject> Child(int index) const { return children.at(index); }
  Found<GameObject> Children() const;
  /// The live list, for hot paths that change nothing while they walk it.
  std::span<GameObject* const> ChildSpan() const { return {children.data(), children.size()}; }
  /// Itself and all below it, parents before children.
  Found<GameObject> Subtree(Search search = Search::ActiveOnly) const;
  /// The object at a path of names such as "Arm/Hand", active or not; ".." is the parent.
  Ref<GameObject> Find(std::string_view path) const;
  int SiblingIndex() const;
  /// The index is clamped.
  void SetSiblingIndex(int index);

  // Pose. Angles are degrees, anticlockwise. A negative scale mirrors, and a mirrored parent turns
  // its children the other way. Values that are not finite are ignored.

  Vec2 Position() const { return Matrix().origin; }
  /// Not wrapped into any range.
  float Rotation() const { return World().rotation; }
  /// The product of the local scales from the root down.
  Vec2 WorldScale() const { return World().scale; }
  /// From its own space to the world.
  const Affine& Matrix() const { return World().matrix; }
  /// Its axes in the world: turned, but neither scaled nor mirrored.
  Vec2 Right() const { return World().right; }
  Vec2 Up() const { return Perpendicular(Right()); }

  Vec2 LocalPosition() const { return Local().position; }
  float LocalRotation() const { return Local().rotation; }
  Vec2 LocalScale() const { return local.scale; }

  void SetPosition(Vec2 position);
  void SetRotation(float degrees);
  void SetLocalPosition(Vec2 position);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 scale);
  /// Turns it so that `Right` or `Up` points along `direction`.
  void SetRight(Vec2 direction) { SetRotation(AngleOf(direction)); }
  void SetUp(Vec2 direction) { SetRight(-Perpendicular(direction)); }

  /// Points are moved, turned and scaled; vectors turned and scaled; directions only turned.
  Vec2 TransformPoint(Vec2 point) const { return Matrix().Point(point); }
  Vec2 TransformVector(Vec2 vector) const { return Matrix().Vector(vector); }
  Vec2 TransformDirection(Vec2 direction) const { return Right() * direction.x + Up() * direction.y; }
  Vec2 InverseTransformPoint(Vec2 point) const { return InverseTransformVector(point - Position()); }
  Vec2 InverseTransformVector(Vec2 vector) const { return Matrix().Inverse().Vector(vector); }
  Vec2 InverseTransformDirection(Vec2 direction) const {
    return {Dot(direction, Right()), Dot(direction, Up())};
  }

  /// Changes whenever the world pose does: lets a cache know when it is out of date.
  uint32_t PoseVersion() const { return World().version; }

  /// For the physics layer. A simulated object stays where it is when the simulation moves its
  /// ancestors, and is never skewed by their scale.
  void SetSimulated(bool on);
  /// For the physics layer: the cheap write-back of a body. `right` is the unit vector at `degrees`.
  /// Calls no `OnMoved`.
  void SetSimulatedPose(Vec2 position, float degrees, Vec2 right);

  // Components. `T` is a component class or any of its bases; searches go in tree order.

  /// On an active object its `OnCreate` has run when this returns.
  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T&>(*AddComponent(TypeOfClass<T>()));
  }
  template <class T>
  Ref<T> GetComponent() const {
    return static_cast<T*>(GetComponent(TypeOfClass<T>()).Get());
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  /// Looks at the object itself first.
  template <class T>
  Ref<T> GetComponentInParent() const {
    return static_cast<T*>(GetComponentInParent(TypeOfClass<T>()).Get());
  }
  /// Looks at the object itself first.
  template <class T>
  Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
    return static_cast<T*>(GetComponentInChildren(TypeOfClass<T>(), search).Get());
  }
  template <class T>
  Found<T> GetComponents() const {
    return Narrow<T>(GetComponents(TypeOfClass<T>()));
  }
  /// Includes those of the object itself.
  template <class T>
  Found<T> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
    return Narrow<T>(GetComponentsInChildren(TypeOfClass<T>(), search));
  }

  Ref<Component> AddComponent(const TypeInfo& type);
  Ref<Component> GetComponent(const TypeInfo& type) const;
  Ref<Component> GetComponentInParent(const TypeInfo& type) const;
  Ref<Component> GetComponentInChildren(const TypeInfo& type, Search search = Search::ActiveOnly) const;
  Found<Component> GetComponents(const TypeInfo& type) const;
  Found<Component> GetComponentsInChildren(const TypeInfo& type, Search search = Search::ActiveOnly) const;

  template <class T>
  static Found<T> Narrow(const Found<Component>& components) {
    Found<T> narrowed;
    for (Ref<Component> component : components) narrowed.push_back(static_cast<T&>(*component));
    return narrowed;
  }

  // Messages reach the components of active objects at once, in order, disabled ones too.
  // It is no error when nobody answers.

  template <class Message>
  void Send(const typename Message::Payload& payload = NoPayload{}) {
    if (answers.MayHave(kMessageId<Message>)) Send(kMessageId<Message>, &payload);
  }
  /// To itself and all below it.
  template <class Message>
  void Broadcast(const typename Message::Payload& payload = NoPayload{}) {
    Broadcast(kMessageId<Message>, &payload);
  }
  /// To itself and its ancestors.
  template <class Message>
  void SendUpwards(const typename Message::Payload& payload = NoPayload{}) {
    SendUpwards(kMessageId<Message>, &payload);
  }
  /// Whether one of its components answers the message.
  template <class Message>
  bool Receives() const {
    return answers.MayHave(kMessageId<Message>) && Receives(kMessageId<Message>);
  }

  void Send(MessageId message, const void* payload);
  void Broadcast(MessageId message, const void* payload);
  void SendUpwards(MessageId message, const void* payload);
  bool Receives(MessageId message) const;

 private:
  friend class Scene;

  /// The class is kept beside the component so that a search touches only what it finds.
  struct Attached {
    Component* component;
    const TypeInfo* type;
  };
  struct LocalPose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
  };
  struct WorldPose {
    Affine matrix;
    Vec2 right{1, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
    uint32_t version = 0;
  };
  /// Why the cached world pose is out of date. Whatever is below a `Moved` object is `Moved` too.
  enum class Stale : uint8_t { No, Carried, Moved };

  GameObject() = default;
  ~GameObject() override = default;

  const WorldPose& World() const {
    if (worldStale != Stale::No) UpdateWorld();
    return world;
  }
  const LocalPose& Local() const {
    if (localStale) UpdateLocal();
    return local;
  }
  void UpdateWorld() const;
  void UpdateLocal() const;
  void BeginMove();
  void CarryChildren();
  float Handedness() const { return Sign(WorldScale().x * WorldScale().y); }

  void Notify(uint16_t callback, void (Component::*method)(), const char* what);
  void NotifyParentChanged();
  void NotifyChildrenChanged();
  void Collect(const TypeInfo& type, Search search, Found<Component>& found) const;
  bool Answers(size_t index, MessageId message) const;
  /// One bit for each component that answers, by its place.
  uint32_t ReceiversOf(MessageId message) const;
  /// For the scene, whenever a component comes or goes.
  void ForgetReceivers() { cachedMessage = kNoMessage; }

  /// Objects with more components than this walk them all for every message.
  static constexpr size_t kCachedComponents = 32;
  static constexpr MessageId kNoMessage = ~MessageId{0};

  mutable Stale worldStale = Stale::No;
  mutable bool localStale = false;  // only when simulated: then the world pose is the true one
  bool simulated = false;
  mutable WorldPose world;
  SmallVector<GameObject*, 4> children;
  GameObject* parent = nullptr;
  bool activeSelf = true;
  bool active = false;
  bool dormant = false;
  bool doomed = false;
  bool dying = false;  // its components are being told
  bool outlivesScene = false;
  Layer layer = Layer::Default;
  uint16_t callbacks = 0;  // those that any of its components overrides
  // Which components answer the message that it was last asked about: one that an object is sent again and
  // again, as a contact's every step, then spares a crowd the walk over all its components each time.
  mutable MessageId cachedMessage = kNoMessage;
  mutable uint32_t cachedReceivers = 0;
  MessageFilter answers;
  mutable LocalPose local;
  SmallVector<Attached, 6> components;
  Symbol name;
  Symbol tag;
};

}  // namespace engine
