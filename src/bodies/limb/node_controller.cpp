#include "bodies/limb/connected_node.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

struct AllNodes : std::vector<Ref<ConnectedNodeBehaviour>> {};

}  // namespace

COMPONENT(NodeController) {}

std::vector<Ref<ConnectedNodeBehaviour>>& NodeController::Nodes() { return Service<AllNodes>(); }

void NodeController::OnFrame() {
  std::vector<Ref<ConnectedNodeBehaviour>>& nodes = Nodes();
  std::erase_if(nodes, [](Ref<ConnectedNodeBehaviour> node) { return !node; });
  for (Ref<ConnectedNodeBehaviour> node : nodes) node->ResetValue();
  for (Ref<ConnectedNodeBehaviour> node : nodes) node->RootPropagation();
}

}  // namespace game
