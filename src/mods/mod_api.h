#pragma once

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;
struct UserSpawnEventArgs;

/// What mods program against.
class ModAPI {
 public:
  /// For each body that is disintegrated, and again when it is destroyed.
  static Event<UserSpawnEventArgs>& OnItemRemoved() { return Service<Events>().itemRemoved; }
  /// Each time a body hears "Use".
  static Event<Ref<PhysicalBehaviour>>& OnItemActivated() { return Service<Events>().itemActivated; }
  /// For each body that joins or leaves the selection.
  static Event<Ref<PhysicalBehaviour>>& OnItemSelected() { return Service<Events>().itemSelected; }
  static Event<Ref<PhysicalBehaviour>>& OnItemDeselected() { return Service<Events>().itemDeselected; }

 private:
  struct Events {
    Event<UserSpawnEventArgs> itemRemoved;
    Event<Ref<PhysicalBehaviour>> itemActivated;
    Event<Ref<PhysicalBehaviour>> itemSelected;
    Event<Ref<PhysicalBehaviour>> itemDeselected;
  };
};

}  // namespace game
