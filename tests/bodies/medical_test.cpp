#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/medical/applied_bandage.h"
#include "bodies/person/person_behaviour.h"
#include "interaction/connections/connections_test.h"

namespace game {
namespace {

class Medical : public ConnectionsTest {
 protected:
  PersonBehaviour& Person(Vec2 at = {0, 1.1f}) {
    PersonBehaviour& person = *SpawnItem("Human", at)->GetComponent<PersonBehaviour>();
    Frames(3);
    return person;
  }
};

TEST_F(Medical, ABandageStemsTheBleedingAndSoaksUpTheBlood) {
  PersonBehaviour& person = Person();
  LimbBehaviour& arm = *person.Limbs[0];  // the head, which nothing overlaps
  arm.CirculationBehaviour->BleedingRate = 2;
  Controller().SetToolByTypeName("BandageWireTool");
  RunFor(0.5f);
  const Vec2 at = arm.object->Position();
  PressAt(at + Vec2(0, 0.04f));
  SweepTo(at - Vec2(0, 0.04f), 2);
  LetGo();
  Frames(2);
  const Found<AppliedBandageBehaviour> bandages = FindComponents<AppliedBandageBehaviour>();
  ASSERT_EQ(bandages.size(), 1u);
  const Ref<AppliedBandageBehaviour> bandage = bandages[0];
  RunFor(0.75f);
  EXPECT_EQ(bandage->object, arm.object);
  EXPECT_LT(arm.CirculationBehaviour->BleedingRate, 0.05f);
  EXPECT_GT(bandage->SoakAmount, 0);
  const Color tint = bandage->lineRenderer->startColor;
  EXPECT_LT(tint.g, 0.99f);
  EXPECT_GT(tint.g, 0.5f);
}

}  // namespace
}  // namespace game
