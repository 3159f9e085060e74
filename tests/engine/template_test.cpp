/*
 * Checks that templates, copies of live objects and whole scenes come out with the right values
 * and references, and that a mistake in a template names its place. Gadget has fields registered
 * in different ways, and the tests follow those through loading and copying.
 */
#include <gmock/gmock.h>

#include "engine/platform/files.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A template may set power, partners and fired but not scratch, which is runtime state and starts
// afresh in a copy. Charge is registered as an operation, alongside the fields.
struct Gadget : Component {
  void Charge(float amount) { power += amount; }

  float power = 0;
  std::vector<Ref<Gadget>> partners;
  Event<float> fired;
  int scratch = 0;
};

COMPONENT(Gadget) {
  type.Saved(FIELDS(power));
  type.Authored(FIELDS(partners, fired));
  type.Runtime(FIELDS(scratch));
  type.Operations(METHODS(Charge));
}

// The index chooses among several gadgets on one object, as on "Right/Arm"; one that is missing
// throws from at() and fails the test.
Ref<Gadget> GadgetAt(Ref<GameObject> root, std::string_view path, int index = 0) {
  return root->Find(path)->GetComponents<Gadget>().at(index);
}

using TemplateTest = EngineTest;

TEST_F(TemplateTest, NestedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
  const Ref<GameObject> rig = Instantiate(Load<Prefab>("Test/Rig"));
  EXPECT_EQ(GadgetAt(rig, "Left")->power, 2);
  EXPECT_EQ(GadgetAt(rig, "Right")->power, kInfinity);
  EXPECT_TRUE(rig->Find("Left/Spare"));
  EXPECT_FALSE(rig->Find("Right/Spare"));
  EXPECT_EQ(rig->Find("Right/Arm")->GetLayer(), Layer::Objects);
  EXPECT_THAT(GadgetAt(rig, "Right")->partners,
              ElementsAre(GadgetAt(rig, "Right/Arm"), GadgetAt(rig, "Right/Arm", 1)));
  EXPECT_THAT(GadgetAt(rig, "Right/Arm")->partners, ElementsAre(GadgetAt(rig, "Right")));
  // This gadget points out of its own nested template to a sibling, while the first one on the
  // same arm points back to its own root.
  EXPECT_THAT(GadgetAt(rig, "Right/Arm", 1)->partners, ElementsAre(GadgetAt(rig, "Left")));
}

TEST_F(TemplateTest, ACopyOfALiveObjectRelinksOnlyWhatWasCopied) {
  const Ref<GameObject> rig = Instantiate(Load<Prefab>("Test/Rig"));
  GadgetAt(rig, "Right")->scratch = 5;
  const Ref<GameObject> copy = Instantiate(rig->Find("Right"), {10, 0}, 90);
  // The quarter turn points the arm's offset along x upwards, which gives the y of 1.
  EXPECT_NEAR(copy->Find("Arm")->Position().y, 1, 1e-5);
  EXPECT_EQ(GadgetAt(copy, ".")->scratch, 0);
  // Left was not part of the copy, so the reference still leads to the original's Left.
  EXPECT_THAT(GadgetAt(copy, "Arm", 1)->partners, ElementsAre(GadgetAt(rig, "Left")));

  // The event's targets were copied with it, so they must be the copy's own: its arm is charged
  // and its lamp goes out, while the original's arm stays at 0.
  GadgetAt(copy, ".")->fired(3);
  EXPECT_EQ(GadgetAt(copy, "Arm")->power, 3);
  EXPECT_FALSE(copy->Find("Lamp")->IsActive());
  EXPECT_EQ(GadgetAt(rig, "Right/Arm")->power, 0);
}

TEST_F(TemplateTest, ANewSceneReplacesAllButWhatIsKept) {
  const Ref<GameObject> old = CreateObject("Old");
  const Ref<GameObject> kept = CreateObject("Kept");
  KeepAcrossScenes(kept);
  LoadSceneGradually("TwoRoots");
  Frames(2);
  EXPECT_GT(SceneLoadProgress(), 0.5f);
  // The old scene lives on while the new one loads and goes in the same frame in which the new one
  // takes its place.
  EXPECT_TRUE(old);
  Frames(1);
  EXPECT_FALSE(SceneLoadProgress());
  EXPECT_FALSE(old);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(FindObject("One")->Parent());
  EXPECT_EQ(GadgetAt(FindObject("One"), ".")->partners.at(0)->object, FindObject("Two"));
}

TEST_F(TemplateTest, AMistakeIsReportedWithItsFileAndPlace) {
  // Each pair holds a template and the start of the message expected after its name. A template is
  // named by its index, and the one that extends "Broken/8" must stay at index 8 to contain
  // itself.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"children": {"A": {"components": {"Gizmo": {}}}}})", "A > Gizmo > there is no component"},
      {R"({"components": {"Gadget": {"pwoer": 1}}})", "Gadget > pwoer > "},
      {R"({"components": {"Gadget": {"scratch": 1}}})", "Gadget > scratch > "},
      {R"({"components": {"Gadget": {"power": "high"}}})", "Gadget > power > expected a number"},
      {R"({"components": {"Gadget": {"partners": ["Leg"]}}})", "Gadget > partners > 0 > there is nothing"},
      {R"({"components": {"Gadget": {"fired": {"call": "Explode"}}}})", "Gadget > fired > the target has no"},
      {R"({"components": {"Gadget": {"fired": {"call": "SetActive"}}}})", "Gadget > fired > SetActive needs"},
      {R"({"children": {"A": {"extends": "Test/Nothing"}}})", "A > there is no Prefab"},
      {R"({"children": {"A": {"extends": "Broken/8"}}})", "A > Broken/8 contains itself"},
      {R"({"postion": [1, 2]})", "postion > "}};
  const TemporaryFolder folder;
  std::string file;
  // Builds one object, {"Broken/0": ..., "Broken/1": ..., whose closing brace is added when it is
  // written.
  for (size_t i = 0; i < std::size(cases); ++i)
    file += fmt::format("{}\"Broken/{}\": {}", i ? "," : "{", i, cases[i].first);
  WriteFile(folder.Path() / "broken.json", file + "}");
  MountResources(folder.Path());

  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string path = fmt::format("Broken/{}", i);
    EXPECT_THAT(
        [&] { Load<Prefab>(path)->Root(); },
        testing::ThrowsMessage<ContentError>(HasSubstr("broken.json: " + path + " > " + cases[i].second)));
  }
}

}  // namespace
}  // namespace engine
