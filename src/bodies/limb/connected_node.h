#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/reflect/type.h"

namespace game {

/// A limb's place in the graph that says which limbs are still joined to the body.
class ConnectedNodeBehaviour final : public Component {
 public:
  bool IsRoot = false;
  /// Highest at a root, one less for each link from it, and 0 when cut off.
  int Value = 0;
  /// Links lead one way only, so both ends list each other. A broken link is an empty slot.
  std::vector<Ref<ConnectedNodeBehaviour>> Connections;
  /// Which slots held a link when the object was saved.
  std::vector<Boolean> SerialisableConnectedNodes;
  bool ShouldLoadSerialisableConnections = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnBeforeSerialise();

  /// As of the controller's last pass, and true before the first.
  bool IsConnectedToRoot() const { return connectedToRoot; }
  bool IsConnectedTo(Ref<ConnectedNodeBehaviour> other) const {
    return other && Contains(Connections, other);
  }

  /// Breaks only this node's link.
  void SetToNull(Ref<ConnectedNodeBehaviour> other);
  void DisconnectFrom(Ref<ConnectedNodeBehaviour> other);
  void DisconnectFromEverything();

  void ResetValue();
  void RootPropagation();

 private:
  void Propagate();

  bool connectedToRoot = true;
};

/// Works out, in each frame that follows a change, which nodes are joined to a root. One in a scene.
class NodeController final : public Component {
 public:
  /// May hold destroyed nodes until the next pass.
  static std::vector<Ref<ConnectedNodeBehaviour>>& Nodes();
  /// Nodes call this themselves. So must whoever writes their `Connections` or `IsRoot` after their first
  /// frame.
  static void NoteChange();
  /// Moves on with every change noted and every pass that follows one, so that whoever keeps a copy of what
  /// nodes say knows when to read them again. Never 0.
  static uint64_t Generation() { return generation; }

  void OnFrame() override;

 private:
  static inline uint64_t generation = 1;
};

}  // namespace game
