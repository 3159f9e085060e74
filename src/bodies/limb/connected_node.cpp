/*
 * Keeps the links between nodes and works out which nodes a root still reaches. A root starts from
 * a very high value that spreads along the links, one less at each, so a node left at 0 is cut
 * off. Breaking a link only notes a change; the marks move once `ResetValue` has cleared the old
 * values on the nodes and `RootPropagation` has then run.
 */
#include "bodies/limb/connected_node.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr int kRootValue = 1000000;

}  // namespace

COMPONENT(ConnectedNodeBehaviour) {
  type.Saved(FIELDS(IsRoot, Value, SerialisableConnectedNodes, ShouldLoadSerialisableConnections));
  type.Authored(FIELDS(Connections));
  type.Runtime(GETTERS(IsConnectedToRoot));
  type.Receives<msg::OnBeforeSerialise>(&ConnectedNodeBehaviour::OnBeforeSerialise);
}

void ConnectedNodeBehaviour::OnCreate() {
  NodeController::Nodes().push_back(this);
  NodeController::NoteChange();
}

void ConnectedNodeBehaviour::OnFirstFrame() {
  NodeController::NoteChange();
  if (!ShouldLoadSerialisableConnections) return;
  // From both ends, because a limb that was saved crushed never has a first frame.
  for (size_t slot = 0; slot < Min(Connections.size(), SerialisableConnectedNodes.size()); ++slot)
    if (!SerialisableConnectedNodes[slot] && Connections[slot]) DisconnectFrom(Connections[slot]);
}

void ConnectedNodeBehaviour::OnDestroy() { DisconnectFromEverything(); }

void ConnectedNodeBehaviour::OnBeforeSerialise() {
  ShouldLoadSerialisableConnections = true;
  SerialisableConnectedNodes.clear();
  for (Ref<ConnectedNodeBehaviour> link : Connections)
    SerialisableConnectedNodes.push_back(static_cast<bool>(link));
}

void ConnectedNodeBehaviour::SetToNull(Ref<ConnectedNodeBehaviour> other) {
  const auto slot = std::find(Connections.begin(), Connections.end(), other);
  // The slot is emptied rather than erased, so that the saved flags still match the links by
  // position.
  if (slot != Connections.end()) *slot = nullptr;
  NodeController::NoteChange();
}

// `other` must not be null.
void ConnectedNodeBehaviour::DisconnectFrom(Ref<ConnectedNodeBehaviour> other) {
  other->SetToNull(this);
  SetToNull(other);
}

void ConnectedNodeBehaviour::DisconnectFromEverything() {
  for (Ref<ConnectedNodeBehaviour>& link : Connections) {
    if (link) link->SetToNull(this);
    link = nullptr;
  }
  NodeController::NoteChange();
}

void ConnectedNodeBehaviour::ResetValue() {
  connectedToRoot = false;
  Value = IsRoot ? kRootValue : 0;
}

void ConnectedNodeBehaviour::RootPropagation() {
  if (IsRoot) Propagate();
}

void ConnectedNodeBehaviour::Propagate() {
  connectedToRoot = IsRoot || Value > 0;
  for (Ref<ConnectedNodeBehaviour> link : Connections) {
    ConnectedNodeBehaviour* next = link.Get();
    // Skipping nodes that already have as much stops the walk from turning back, and lets a
    // shorter path raise a value left by a longer one. From a root at 1000000 the next node gets
    // 999999 and the one after 999998.
    if (!next || next->Value >= Value) continue;
    next->Value = Value - 1;
    next->Propagate();
  }
}

}  // namespace game
