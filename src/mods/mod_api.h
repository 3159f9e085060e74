#pragma once

#include "core/prelude.h"

namespace game {

class LightSprite;
class LinkDeviceBehaviour;
class PersonBehaviour;
class PhysicalBehaviour;
class PinBehaviour;
class WireBehaviour;
struct ModMetaData;
struct UserSpawnEventArgs;

/// What mods program against.
class ModAPI {
 public:
  /// For as long as it exists, calls into this class are on behalf of that mod.
  class Context {
   public:
    explicit Context(const std::shared_ptr<ModMetaData>& mod) : outer(std::exchange(metadata, mod.get())) {}
    Context(const Context&) = delete;
    ~Context() { metadata = outer; }

   private:
    ModMetaData* outer;
  };

  /// The mod whose code is running, or null.
  static inline ModMetaData* metadata = nullptr;

  /// After each spawn from the catalog, once the item's mod has changed it.
  static Event<UserSpawnEventArgs>& OnItemSpawned() { return Service<Events>().itemSpawned; }
  /// For each body that is disintegrated, and again when it is destroyed.
  static Event<UserSpawnEventArgs>& OnItemRemoved() { return Service<Events>().itemRemoved; }
  /// Each time a body hears "Use".
  static Event<Ref<PhysicalBehaviour>>& OnItemActivated() { return Service<Events>().itemActivated; }
  /// For each body that joins or leaves the selection.
  static Event<Ref<PhysicalBehaviour>>& OnItemSelected() { return Service<Events>().itemSelected; }
  static Event<Ref<PhysicalBehaviour>>& OnItemDeselected() { return Service<Events>().itemDeselected; }

  /// When a connection has been set up, which it is again after a paste or a load, and as it is destroyed.
  static Event<Ref<WireBehaviour>>& OnWireCreated() { return Service<Events>().wireCreated; }
  static Event<Ref<WireBehaviour>>& OnWireDestroyed() { return Service<Events>().wireDestroyed; }
  static Event<Ref<PinBehaviour>>& OnPinCreated() { return Service<Events>().pinCreated; }
  static Event<Ref<PinBehaviour>>& OnPinDestroyed() { return Service<Events>().pinDestroyed; }
  static Event<Ref<LinkDeviceBehaviour>>& OnLinkCreated() { return Service<Events>().linkCreated; }
  static Event<Ref<LinkDeviceBehaviour>>& OnLinkDestroyed() { return Service<Events>().linkDestroyed; }

  /// For each person that dies.
  static Event<Ref<PersonBehaviour>>& OnDeath() { return Service<Events>().death; }

  /// Shows the text as a notification.
  static void Notify(std::string_view text);

  /// A light from the template "Prefabs/ModLightPrefab" on a new child of `parent`, at its origin. The radius
  /// is in world units; a brightness above 1 outshines white.
  static Ref<LightSprite> CreateLight(Ref<GameObject> parent, Color color, float radius, float brightness);

 private:
  struct Events {
    Event<UserSpawnEventArgs> itemSpawned;
    Event<UserSpawnEventArgs> itemRemoved;
    Event<Ref<PhysicalBehaviour>> itemActivated;
    Event<Ref<PhysicalBehaviour>> itemSelected;
    Event<Ref<PhysicalBehaviour>> itemDeselected;
    Event<Ref<WireBehaviour>> wireCreated;
    Event<Ref<WireBehaviour>> wireDestroyed;
    Event<Ref<PinBehaviour>> pinCreated;
    Event<Ref<PinBehaviour>> pinDestroyed;
    Event<Ref<LinkDeviceBehaviour>> linkCreated;
    Event<Ref<LinkDeviceBehaviour>> linkDestroyed;
    Event<Ref<PersonBehaviour>> death;
  };
};

}  // namespace game
