#pragma once

#include "engine/render/shapes/line_renderer.h"
#include "interaction/connections/wires/wire.h"
#include "interaction/tools/tools_test.h"

namespace game {

class ConnectionsTest : public ToolsTest {
 protected:
  /// An item of the catalog, which unlike a plain test body can be copied. It hangs in the air.
  Body Hang(std::string_view item, Vec2 position) {
    const Body body = SpawnItem(item, position)->GetComponent<PhysicalBehaviour>();
    Frames();
    body->MakeWeightless();
    body->rigidbody->SetVelocity({});
    return body;
  }

  /// Drags with the mouse, moves it out of the way, and gives what that has made, if anything.
  template <class Connection = Hover>
  Ref<Connection> Lay(std::string_view tool, Vec2 from, Vec2 to) {
    const Found<Connection> before = FindComponents<Connection>();
    Controller().SetToolByTypeName(tool);
    RunFor(0.5f);  // or two in a row would be a double click
    PressAt(from);
    SweepTo(to, 2);
    LetGo();
    PointAt({5.5f, 7.5f});
    Frames(2);
    for (Ref<Connection> connection : FindComponents<Connection>())
      if (!Contains(before, connection)) return connection;
    return nullptr;
  }

  /// With the keys; the copy lies that far from the original.
  void CopyAndPaste(std::vector<Body> bodies, Vec2 offset) {
    Controller().SetToolByTypeName("DragTool");
    Selection().Select(bodies);
    PointAt({5, 2});
    Frames(2);
    TapAction("copy");
    PointAt(Vec2(5, 2) + offset);
    Frames(2);
    TapAction("paste");
    Selection().ClearSelection();
  }

  template <class T>
  static int Count() {
    return static_cast<int>(FindComponents<T>().size());
  }
};

}  // namespace game
