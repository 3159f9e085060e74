#include "bodies/limb/connected_node.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

struct Graph {
  std::vector<Ref<ConnectedNodeBehaviour>> nodes;
  bool changed = false;
};

}  // namespace

COMPONENT(NodeController) {
  // Before the frames of the limbs and the persons, which then see what this frame's steps broke.
  type.Order(-1);
}

std::vector<Ref<ConnectedNodeBehaviour>>& NodeController::Nodes() { return Service<Graph>().nodes; }

void NodeController::NoteChange() {
  Service<Graph>().changed = true;
  ++generation;
}

void NodeController::OnFrame() {
  if (!std::exchange(Service<Graph>().changed, false)) return;
  std::vector<Ref<ConnectedNodeBehaviour>>& nodes = Nodes();
  std::erase_if(nodes, [](Ref<ConnectedNodeBehaviour> node) { return !node; });
  for (Ref<ConnectedNodeBehaviour> node : nodes) node->ResetValue();
  for (Ref<ConnectedNodeBehaviour> node : nodes) node->RootPropagation();
  ++generation;
}

}  // namespace game
