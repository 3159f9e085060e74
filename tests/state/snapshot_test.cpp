/*
 * Checks that items turned into states, and mostly through the bytes of a saved file, come back as
 * working objects, and that undo removes what was made last. A snapshot test spawns an item,
 * alters it, converts it there and back, and compares the copy's knobs, place, parts or mass with
 * what was expected. Frames run between the steps so that the scene catches up, and TakeLog
 * empties the log so that a later check sees just the messages of its own step.
 */
#include <gmock/gmock.h>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "interaction/catalog/spawnable_asset.h"
#include "state/contraptions/contraption_data.h"
#include "state/object_state_converter.h"
#include "state/serialise_instructions.h"
#include "state/undo.h"
#include "support/engine_test.h"
#include "world/view/light_sprite.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Knob : Component {
  float Setting = 0;
  float Tuning = 0;
  Ref<Knob> Partner;
};

// Setting and Partner travel with a snapshot. Tuning does not, so a copy shows the template's
// value for it whatever the original held.
COMPONENT(Knob) {
  type.Saved(FIELDS(Setting, Partner));
  type.Authored(FIELDS(Tuning));
}

// `index` counts the knobs on the hand in component order, so a knob added at run time comes after
// those of the prefab.
Ref<Knob> KnobOf(Ref<GameObject> root, int index = 0) {
  return root->Find("Arm/Hand")->GetComponents<Knob>().at(index);
}

class SnapshotTest : public SandboxTest {
 protected:
  Ref<GameObject> SpawnKnobs(Vec2 position, std::string_view name = "Test knobs") {
    const auto item = Load<SpawnableAsset>("SpawnableAssets/" + std::string(name));
    const Ref<GameObject> root = Instantiate(item->Prefab, position);
    // Instantiate is given the bare prefab here, so the link back to the asset is set by hand.
    // States name their item by its asset.
    root->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = item;
    Frames();
    return root;
  }

  /// By way of the bytes of a saved file.
  static std::vector<Ref<GameObject>> Copy(std::vector<Ref<GameObject>> objects, Vec2 to = {},
                                           bool flipped = false) {
    const auto states = DecodeContraption(EncodeContraption(ObjectStateConverter::Convert(objects, {})));
    return ObjectStateConverter::Convert(states, to, flipped);
  }
};

// The knob added here is the hand's third, at index 2, and must be rebuilt although the prefab
// lacks it. Settings 10, 11 and 12 come back in that order, while Tuning, also set to 10 on the
// first knob, returns to the template's 1.
TEST_F(SnapshotTest, KeepsSavedFieldsOfEachComponentInTurn) {
  const Ref<GameObject> original = SpawnKnobs({});
  original->Find("Arm/Hand")->AddComponent<Knob>();
  for (int i = 0; i < 3; ++i) KnobOf(original, i)->Setting = KnobOf(original, i)->Tuning = i + 10.f;
  KnobOf(original, 1)->enabled = false;

  // The arm and its root belong to one item, so naming both must give one copy and not two.
  const auto copies = Copy({original->Find("Arm"), original});
  ASSERT_EQ(copies.size(), 1u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KnobOf(copies[0], i)->Setting, i + 10);
  EXPECT_EQ(KnobOf(copies[0])->Tuning, 1);
  EXPECT_FALSE(KnobOf(copies[0], 1)->enabled);
}

// The mirror runs through the origin the snapshot was taken from, and the result is then moved by
// 10: a tip at x = 4 lands at 10 - 4 = 6, with y unchanged. The negative scale and the turned arm
// show that the flip holds through nested transforms.
TEST_F(SnapshotTest, AFlippedCopyIsTheMirrorImageEvenOfAMirroredItem) {
  const Ref<GameObject> original = SpawnKnobs({3, 1});
  original->SetRotation(30);
  original->SetLocalScale({-2, 2});
  original->Find("Arm")->SetLocalRotation(50);
  const Vec2 tip = original->Find("Arm/Hand")->TransformPoint({1, 1});
  const Vec2 copied = Copy({original}, {10, 0}, true).at(0)->Find("Arm/Hand")->TransformPoint({1, 1});
  EXPECT_LT(Distance(copied, {10 - tip.x, tip.y}), 1e-4f);
}

TEST_F(SnapshotTest, CopiesOfCopiesLinkWithinTheirOwnItems) {
  const Ref<GameObject> original = SpawnKnobs({});
  KnobOf(original, 1)->Partner = KnobOf(original);
  // Both copies are built from the same states. An identity carried over from these would be
  // shared by the two, and in the next batch a link could then reach into the wrong item.
  const auto states = ObjectStateConverter::Convert(std::vector{original}, {});
  const Ref<GameObject> first = ObjectStateConverter::Convert(states, {}).at(0);
  const Ref<GameObject> second = ObjectStateConverter::Convert(states, {}).at(0);
  Frames();
  // The items are named by a child, yet whole items come back, since each copy has its own arm and
  // hand to look up.
  for (Ref<GameObject> copy : Copy({first->Find("Spare"), second->Find("Spare")}))
    EXPECT_EQ(KnobOf(copy, 1)->Partner, KnobOf(copy));
}

TEST_F(SnapshotTest, ALinkOutOfTheBatchOnlyWarnsAndALostChildIsSkipped) {
  const Ref<GameObject> original = SpawnKnobs({});
  KnobOf(original)->Partner = KnobOf(SpawnKnobs({}));
  Destroy(original->Find("Spare"));
  Frames();
  // Drops what the spawning and destroying logged, so that the single warning expected below is
  // the one about the link. The missing Spare child must add none.
  TakeLog();
  EXPECT_FALSE(KnobOf(Copy({original}).at(0))->Partner);
  EXPECT_THAT(TakeLog().warnings, ElementsAre(HasSubstr("No object with identity")));
}

// The first state names an unknown asset, the second holds a component without a type, and the
// third is intact, so one object is returned. The count of roots, taken while the three originals
// stand, may grow by just that one: a half-built second item would show up as an extra root.
TEST_F(SnapshotTest, ASnapshotThatFailsLeavesNothingAndSparesTheOthers) {
  auto states =
      ObjectStateConverter::Convert(std::vector{SpawnKnobs({}), SpawnKnobs({}), SpawnKnobs({})}, {});
  states[0].SpawnableAssetName = "Unheard of";
  states[1].RootComponentData.at(0).Type = nullptr;
  const size_t before = RootObjects().size();
  EXPECT_EQ(ObjectStateConverter::Convert(states, {}).size(), 1u);
  Frames();
  EXPECT_EQ(RootObjects().size(), before + 1);
  // Taking both errors here also keeps the fixture from failing the test for them when it is torn
  // down.
  ExpectLoggedError("SpawnableAsset Unheard of not found");
  ExpectLoggedError("a component that does not exist");
}

TEST_F(SnapshotTest, AnItemThatCannotBeSharedGivesWayToItsSubstitute) {
  const Ref<GameObject> copy = Copy({SpawnKnobs({4, 0}, "Test secret")}).at(0);
  Frames();
  // The object that Copy returned is gone after these frames, and a knob is found at the place the
  // copy was given.
  EXPECT_FALSE(copy);
  EXPECT_EQ(FindComponent<Knob>()->object->Root()->Position(), Vec2(4, 0));
}

TEST_F(SnapshotTest, ALightHungOnAPartAtRunTimeStaysOutOfCopiesOfCopies) {
  // A glowing flask's copy lights itself as it is rebuilt, before its parts are listed for snapshots.
  const Ref<GameObject> flask = SpawnItem("Flask of tritium", {0, 1});
  Frames(2);
  const Ref<GameObject> copy = Copy({flask}, {2, 1}).at(0);
  Frames(2);
  TakeLog();
  const Ref<GameObject> copyOfCopy = Copy({copy}, {4, 1}).at(0);
  Frames(2);
  EXPECT_THAT(TakeLog().warnings, IsEmpty());
  // Had the light also been saved as a part, the rebuilt item would carry two: the saved one and
  // the one it makes for itself.
  EXPECT_EQ(copyOfCopy->GetComponentsInChildren<LightSprite>().size(), 1u);
}

// The saved mass, bounds and circumference must give way to the template's, while the saved scale
// is kept. At scale 2 by 2 the area is 4 times as large, so the copy weighs 4 times the template's
// mass; keeping the tripled value would give 12.
TEST_F(SnapshotTest, ABodyMeasuresAsItsTemplateSaysNowAtTheSizeItWasSavedAt) {
  const Ref<GameObject> crate = SpawnItem("Crate", {0, 1});
  Frames();
  const Ref<PhysicalBehaviour> body = crate->GetComponent<PhysicalBehaviour>();
  const float mass = body->rigidbody->Mass();
  const Vec2 extents = body->InitialBounds.Extents();
  const float circumference = body->Circumference;
  // As a file saved while the crate was built three times heavier and smaller has it.
  body->TrueInitialMass = 3 * mass;
  body->InitialBounds = Bounds::FromCentre({}, extents);
  body->Circumference = circumference / 2;
  crate->SetLocalScale({2, 2});
  crate->SetRotation(30);
  body->RecalculateMassBasedOnSize();

  const Ref<PhysicalBehaviour> copy = Copy({crate}, {3, 1}).at(0)->GetComponent<PhysicalBehaviour>();
  Frames();
  EXPECT_FLOAT_EQ(copy->rigidbody->Mass(), 4 * mass);
  EXPECT_LT(Distance(copy->InitialBounds.Extents(), extents), 1e-5f);
  EXPECT_NEAR(copy->Circumference, circumference, circumference * 0.05f) << "its grid points are jittered";
}

using UndoTest = SandboxTest;

TEST_F(UndoTest, TakesBackTheNewestAndSkipsWhatWasDeleted) {
  const auto make = [](const char* name) {
    const Ref<GameObject> object = CreateObject(name);
    object->AddComponent<DeregisterBehaviour>();
    UndoControllerBehaviour::RegisterAction(std::make_unique<ObjectCreationAction>(object));
    return object;
  };
  const auto undo = [&] {
    TakeLog();
    // Pressed for two frames, then released for two, so that the next call is a fresh press.
    for (bool down : {true, false}) {
      SetAction("undo", down);
      Frames(2);
    }
    return TakeLog().notifications;
  };
  const Ref<GameObject> first = make("First");
  const Ref<GameObject> deleted = make("Deleted");
  make("Third");
  EXPECT_THAT(undo(), ElementsAre("<b>THIRD</b> removed"));
  make("Fourth");
  // The deleted object's action still lies between First and Fourth. The undo after Fourth must
  // pass over it and remove First within the same press, and the last undo finds nothing to
  // announce.
  Destroy(deleted);
  EXPECT_THAT(undo(), ElementsAre("<b>FOURTH</b> removed"));
  EXPECT_THAT(undo(), ElementsAre("<b>FIRST</b> removed"));
  EXPECT_FALSE(first);
  EXPECT_THAT(undo(), IsEmpty());
}

}  // namespace
}  // namespace game
