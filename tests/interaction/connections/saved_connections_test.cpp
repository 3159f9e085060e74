// Every kind of connection, saved as a contraption, taken back after a restart and put to work.

#include "core/freeze_stack.h"
#include "engine/physics/physics.h"
#include "interaction/connections/connections_test.h"
#include "interaction/connections/phase_link.h"
#include "interaction/connections/pin.h"
#include "interaction/connections/wires/energy_wire.h"
#include "interaction/connections/wires/ropes.h"
#include "interaction/context_menu/save_dialog.h"
#include "machines/signals/use_wire.h"

namespace game {
namespace {

// Tells `Build` how to work the tool and `PartnerOf` how far off the second block goes. A pin is
// set by pressing and letting go at one point between its blocks, while a wire or a link is
// dragged from one block to the other.
enum class Shape { Wire, Pin, Link };

// Several tools make the same component, so failures are traced by the tool's name, while
// `Joining` goes by the component's.
struct Kind {
  const char* tool;
  const char* component;
  Shape shape = Shape::Wire;
};

// A row's index fixes its place in the scene. Row 0 has to stay the rope, because `Build` slackens
// that pair and the test looks for its partner nearer by. The test also counts on exactly two rows
// that make an `EnergyWireBehaviour`.
const Kind kKinds[] = {
    {"RopeTool", "RopeBehaviour"},
    {"CableWireTool", "CableBehaviour"},
    {"RigidWireTool", "RigidWireBehaviour"},
    {"WoodStrutTool", "WoodStrutBehaviour"},
    {"SpringWireTool", "SpringCableBehaviour"},
    {"StrongSpringWireTool", "SpringCableBehaviour"},
    {"BandageWireTool", "AppliedBandageBehaviour"},
    {"SliderTool", "SliderJointWireBehaviour"},
    {"FixedCableTool", "FixedCableBehaviour"},
    {"SteelBindingTool", "SteelBindingBehaviour"},
    {"WoodenBindingTool", "WoodenBindingBehaviour"},
    {"EnergyWireTool", "EnergyWireBehaviour"},
    {"CopperWireTool", "CopperWireBehaviour"},
    {"UseWireTool", "UseWireBehaviour"},
    {"RedUseWireTool", "UseWireBehaviour"},
    {"BlueUseWireTool", "UseWireBehaviour"},
    {"DestructibleUseWireTool", "UseWireBehaviour"},
    {"DestructibleRedUseWireTool", "UseWireBehaviour"},
    {"DestructibleBlueUseWireTool", "UseWireBehaviour"},
    {"PinTool", "PinBehaviour", Shape::Pin},
    {"WoodPinTool", "PinBehaviour", Shape::Pin},
    {"PhaseLinkTool", "PhaseLinkBehaviour", Shape::Link},
};

constexpr float kHeight = 5;
constexpr float kSpan = 1.8f;  // between the two bodies of a wire
constexpr float kSlack = 0.6f;
// Both the reference point of the save and the mouse position for the spawn. The two have to
// agree, or the blocks would come back shifted and `At` would miss them.
const Vec2 kOrigin{0, kHeight};
constexpr float kGravity = 9.81f;

/// Each kind joins two metal blocks of its own, far enough from the others to hang freely.
Vec2 PlaceOf(size_t kind) { return {-60 + 6 * static_cast<float>(kind), kHeight}; }
// `PinTool`, at index 19, gets its blocks at x = -60 + 6 * 19 = 54 and 54.5, and is clicked
// halfway, at 54.25.
Vec2 PartnerOf(const Kind& kind, Vec2 place) {
  return place + Vec2(kind.shape == Shape::Pin ? 0.5f : kSpan, 0);
}

class SavedConnectionsTest : public ConnectionsTest {
 protected:
  /// The body whose root lies at `place`, in the scene as it is now.
  static Body At(Vec2 place) {
    // Position is what identifies a block on both sides of the restart. The tolerance of 0.05 is
    // well below the 0.5 between the closest blocks.
    for (Body body : Global::main->PhysicalObjectsInWorld)
      if (body && Distance(body->object->Position(), place) < 0.05f) return body;
    // This records a failure without ending the test, so the null that follows is left for the
    // caller to check.
    ADD_FAILURE() << "nothing at " << place.x << ", " << place.y;
    return nullptr;
  }

  /// The connection that joins these two, whichever of them it sits on.
  static Ref<Component> Joining(const Kind& kind, Body a, Body b) {
    for (Body body : {a, b}) {
      for (Ref<Component> component : body->object->GetComponentsInChildren<Component>()) {
        if (component->GetType().name != kind.component) continue;
        if (const auto wire = component.As<WireBehaviour>(); wire && wire->otherPhysicalBehaviour == b)
          return component;
        // For a pin or a link it is enough that another end is set; that end is not compared with
        // `b`.
        if (const auto pin = component.As<PinBehaviour>(); pin && pin->Other) return component;
        if (const auto link = component.As<PhaseLinkBehaviour>(); link && link->Other) return component;
      }
    }
    return nullptr;
  }

  // Null for a phase link, which therefore stays out of `held` and is judged by its ignored
  // collisions instead.
  static Ref<Joint> JointOf(Ref<Component> connection) {
    if (const auto wire = connection.As<WireBehaviour>()) return wire->untypedJoint;
    if (const auto pin = connection.As<PinBehaviour>()) return pin->Joint;
    return nullptr;
  }

  // Returns nothing, as the ASSERT macros require of a function that uses them, and hands the
  // blocks over in `objects`.
  void Build() {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
      const Kind& kind = kKinds[i];
      const Vec2 place = PlaceOf(i), partner = PartnerOf(kind, place);
      // `Lay` works with the mouse, so the pair has to be brought into view first.
      LookAt(place + Vec2(1, -1), 6);
      const Body a = Hang("Metal block", place), b = Hang("Metal block", partner);
      if (kind.shape == Shape::Pin)
        Lay(kind.tool, (place + partner) / 2.0f, (place + partner) / 2.0f);
      else
        Lay(kind.tool, place, partner);
      ASSERT_TRUE(Joining(kind, a, b)) << kind.tool;
      objects.push_back(a->object);
      objects.push_back(b->object);
    }
    // The rope is left slack, and must come back so.
    At(PartnerOf(kKinds[0], PlaceOf(0)))->object->SetPosition(PlaceOf(0) + Vec2(kSpan - kSlack, 0));
    Frames(2);
  }

  std::vector<Ref<GameObject>> objects;
};

TEST_F(SavedConnectionsTest, EveryKindWorksAfterASaveAndARestartAndTheRopeKeepsItsLength) {
  // Time stands still until every pair has been found again, since `At` forgives hardly any drift.
  Pause();
  Build();
  LookAt(kOrigin, 6);
  OpenSaveDialog(objects, kOrigin);
  Frames(2);
  TypeText("Joints");
  Click("Save");
  Frames(2);
  ASSERT_THAT(Notifications(), testing::ElementsAre("<b>Joints</b> saved succesfully"));

  OpenScene("Sandbox");
  LookAt(kOrigin, 6);
  Pause();
  Click("Local page");
  Click("Joints tile");
  PointAt(kOrigin);
  TapAction("spawnRight");

  struct Hanging {
    const char* tool;
    Ref<Joint> joint;
    Body body;
    float strongestPull = 0;
  };
  std::vector<Hanging> held;
  std::vector<Body> charged;
  std::vector<std::pair<Ref<UseWireBehaviour>, Body>> signalled;
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    const Kind& kind = kKinds[i];
    SCOPED_TRACE(kind.tool);
    // The rope's partner was saved at 1.8 - 0.6 = 1.2 from its block, not at the full span.
    const Vec2 partner = i == 0 ? PlaceOf(0) + Vec2(kSpan - kSlack, 0) : PartnerOf(kind, PlaceOf(i));
    const Body a = At(PlaceOf(i)), b = At(partner);
    ASSERT_TRUE(a && b);
    const Ref<Component> connection = Joining(kind, a, b);
    ASSERT_TRUE(connection);
    // One end is fixed and the other gets its weight back, which `Hang` had taken away; without a
    // load the joint would have no pull to show.
    FreezeStackController::RequestFreeze(a->rigidbody);
    b->rigidbody->SetGravityScale(1);
    if (const Ref<Joint> joint = JointOf(connection)) held.push_back({kind.tool, joint, b});
    if (kind.shape == Shape::Link) {
      EXPECT_TRUE(physics::IsCollisionIgnored(a->colliders.at(0), b->colliders.at(0)));
    }
    if (const auto wire = connection.As<UseWireBehaviour>()) signalled.emplace_back(wire, a);
    if (connection.As<EnergyWireBehaviour>()) {
      a->SetCharge(10);
      charged.push_back(b);
    }
  }
  const Ref<DistanceJointWireBehaviour> rope = FindComponent<RopeBehaviour>();
  // The blocks are 1.2 apart at this moment, so a length measured afresh from their positions
  // would fail here. It has to be the saved 1.8.
  EXPECT_NEAR(rope->typedJoint->Distance(), kSpan, 0.05f);

  // Each far body now hangs from its frozen partner, or falls if its joint has not come back.
  Global::main->SetPaused(false);
  for (int frame = 0; frame < 90; ++frame) {
    Frames();
    if (frame == 3) {
      // Without this count the loop below would pass even if no energy wire had come back.
      ASSERT_EQ(charged.size(), 2u);
      for (Body body : charged) EXPECT_GT(body->Charge(), 5);
    }
    // The peak is kept because the pull varies while a body drops and swings. A joint that breaks
    // on the way is skipped here and reported afterwards.
    for (Hanging& hanging : held)
      if (hanging.joint)
        hanging.strongestPull = Max(hanging.strongestPull, Length(hanging.joint->ReactionForce()));
  }
  for (const Hanging& hanging : held) {
    SCOPED_TRACE(hanging.tool);
    EXPECT_TRUE(hanging.joint) << "has broken";
    // A joint may exist and yet hold nothing. For a mass of 10 the peak has to exceed 0.9 * 10 *
    // 9.81, about 88.
    EXPECT_GT(hanging.strongestPull, 0.9f * hanging.body->rigidbody->Mass() * kGravity) << "carries nothing";
    EXPECT_GT(hanging.body->object->Position().y, kHeight - 3) << "has fallen";
  }
  for (const auto& [wire, from] : signalled) Activate(from->object);
  RunFor(0.5f);
  for (const auto& [wire, from] : signalled)
    EXPECT_GT(wire->lineRenderer->values.GetFloat(Symbol("_Timestamp")), 0) << "no pulse";
  // The far block has dropped from 1.2 until the rope is taut, so the distance now shows the
  // length in use.
  EXPECT_NEAR(
      Distance(rope->physicalBehaviour->object->Position(), rope->otherPhysicalBehaviour->object->Position()),
      kSpan, 0.1f);
}

}  // namespace
}  // namespace game
