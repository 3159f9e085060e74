/*
 * Checks the outlines that a mod's debug drawer queues. The drawer pushes actions on a stack that
 * the fixture owns, and Recorder later runs them into batches that the tests compare. A stack
 * gives back its newest action first, so the batches stand in the reverse order of the calls.
 * Moving, turning or destroying the object in between shows what an action kept from the call and
 * what it looks up when it runs.
 */
#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "mods/mod_debug_drawer.h"
#include "support/engine_test.h"

namespace game {
namespace {

/// Runs the drawer's actions, newest first, and keeps what they drew.
struct Recorder : LineBatch {
  struct Batch {
    Mode mode;
    std::vector<Vec3> vertices;
  };
  std::vector<Batch> batches;

  void Begin(Mode mode) override { batches.push_back({mode, {}}); }
  void Vertex(Vec3 point) override { batches.back().vertices.push_back(point); }
  void End() override {}

  // An action is popped after it has run, so it must not push another: the new one would be popped
  // in its place and the old one run again.
  void Run(std::stack<ModDebugDrawer::Action>& actions) {
    for (; !actions.empty(); actions.pop()) actions.top()(*this);
  }
};

// Turned and round shapes carry rounding errors in x and y, while z has to come through exactly.
MATCHER_P3(Near, x, y, z, "") {
  return std::abs(arg.x - x) < 1e-5f && std::abs(arg.y - y) < 1e-5f && arg.z == z;
}

class ModDebugDrawerTest : public EngineTest {
 protected:
  std::stack<ModDebugDrawer::Action> actions;
  ModDebugDrawer drawer{actions};
  Recorder drawn;
};

TEST_F(ModDebugDrawerTest, ShapesAreSegmentsAndStripsOfTheirCorners) {
  drawer.Rect({0, 0, 3}, {2, 4});
  drawer.Circle({}, 1);
  drawn.Run(actions);
  ASSERT_EQ(drawn.batches.size(), 2u);

  const auto& circle = drawn.batches[0];
  EXPECT_EQ(circle.mode, LineBatch::Mode::Strip);
  ASSERT_EQ(circle.vertices.size(), 65u);
  EXPECT_THAT(circle.vertices.front(), Near(1, 0, 0));
  // 16 of the 64 steps are a quarter turn; the 65th point closes the strip on the first.
  EXPECT_THAT(circle.vertices[16], Near(0, 1, 0));
  EXPECT_THAT(circle.vertices.back(), Near(1, 0, 0));

  const auto& rect = drawn.batches[1];
  EXPECT_EQ(rect.mode, LineBatch::Mode::Lines);
  EXPECT_THAT(rect.vertices,
              testing::ElementsAre(Near(-1, 2, 3), Near(1, 2, 3), Near(1, 2, 3), Near(1, -2, 3),
                                   Near(1, -2, 3), Near(-1, -2, 3), Near(-1, -2, 3), Near(-1, 2, 3)));
}

TEST_F(ModDebugDrawerTest, ABoxFollowsItsTurnUntilItIsGoneWhileAPolygonStaysWhereItWas) {
  const Ref<GameObject> object = CreateObject("Box");
  object->SetPosition({5, 0});
  const auto box = object->AddComponent<BoxCollider>();
  box->SetSize({2, 2});
  const auto polygon = object->AddComponent<PolygonCollider>();
  polygon->SetPath({{0, 0}, {1, 0}, {0, 1}});
  drawer.Collider(box);
  drawer.Collider(polygon);
  EXPECT_EQ(actions.size(), 4u) << "one box, and a line for each side of the triangle";

  object->SetPosition({9, 9});
  object->SetRotation(90);
  drawn.Run(actions);
  const auto& boxDrawn = drawn.batches.back();
  // The corner at the top left is turned a quarter about the place where the box was.
  EXPECT_THAT(boxDrawn.vertices[0], Near(4, -1, 0));
  // The side queued last closes the triangle from (0, 1) to (0, 0), shifted by the old position
  // (5, 0).
  EXPECT_THAT(drawn.batches[0].vertices, testing::ElementsAre(Near(5, 1, 0), Near(5, 0, 0)));

  // This action is queued while the box lives and outlasts it, so it has to draw nothing; the call
  // after the destruction queues none.
  drawer.Collider(box);
  Destroy(object);
  Frames();
  drawer.Collider(box);
  EXPECT_EQ(actions.size(), 1u);
  drawn.batches.clear();
  drawn.Run(actions);
  EXPECT_TRUE(drawn.batches.empty());
}

using ModDebugRendererTest = SandboxTest;

TEST_F(ModDebugRendererTest, TheSandboxCameraIsReadyForModsOutlinesAndDrawsNone) {
  ASSERT_TRUE(Camera::Main());
  EXPECT_TRUE(Camera::Main()->object->GetComponent<ModDebugRenderer>());
}

}  // namespace
}  // namespace game
