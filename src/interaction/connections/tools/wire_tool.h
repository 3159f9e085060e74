#pragma once

#include "engine/physics/joint.h"
#include "interaction/connections/tools/connection_tool.h"

namespace game {

class WireBehaviour;

/// The base of the tools that make a joint and put a wire on it.
class WireTool : public ConnectionTool {
 public:
  /// Whether one end may be a point of the world.
  bool AllowNothingConnection = true;

 protected:
  /// A joint between the ends, on the start body or else on the end body. None if those ends make no wire.
  template <class JointType>
  Ref<JointType> MakeJoint(End start, End end) const {
    if (!CanJoin(start, end)) return nullptr;
    if (!start.body) std::swap(start, end);
    const Ref<JointType> joint = start.body->object->AddComponent<JointType>();
    Anchor(*joint, start, end);
    return joint;
  }

  /// Puts a wire that looks like this tool on the joint. Without a label it cannot be undone.
  template <class Wire, class JointType>
  Ref<Wire> AddWire(Ref<JointType> joint, std::string undoLabel) const {
    const Ref<Wire> wire = joint->object->template AddComponent<Wire>();
    wire->typedJoint = joint;
    Prepare(*wire, *joint, std::move(undoLabel));
    return wire;
  }

  virtual bool CanEndOnStartBody() const { return false; }

 private:
  bool CanJoin(const End& start, const End& end) const;
  static void Anchor(AnchoredJoint& joint, const End& own, const End& far);
  void Prepare(WireBehaviour& wire, Ref<AnchoredJoint> joint, std::string undoLabel) const;
};

}  // namespace game
