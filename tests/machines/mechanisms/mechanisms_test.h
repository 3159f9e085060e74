#pragma once

#include <vector>

#include "interaction/connections/connections_test.h"
#include "state/object_state_converter.h"

namespace game {

class MechanismsTest : public ConnectionsTest {
 protected:
  /// An item of the catalog, after its first frame.
  template <class Device>
  Ref<Device> Spawn(std::string_view item, Vec2 position, bool flipped = false) {
    const Ref<GameObject> root = SpawnItem(item, position, flipped);
    Frames();
    return root->GetComponent<Device>();
  }

  /// A copy that has been saved and rebuilt, as a paste or a load makes it.
  static Ref<GameObject> Rebuilt(Ref<GameObject> original, Vec2 offset) {
    const std::vector<Ref<GameObject>> originals{original};
    return ObjectStateConverter::Convert(ObjectStateConverter::Convert(originals, {}), offset).at(0);
  }
};

}  // namespace game
