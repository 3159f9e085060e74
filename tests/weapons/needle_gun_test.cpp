#include "weapons/needles/needle_gun.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "weapons/blast_test.h"

namespace game {
namespace {

class NeedleGunTest : public BlastTest {
 protected:
  /// A person standing at `x`, and one of its limbs of the given kind.
  Ref<LimbBehaviour> Limb(float x, LimbBehaviour::BodyPart part) {
    const auto limbs = SpawnItem("Human", {x, 1.1f})->GetComponentsInChildren<LimbBehaviour>();
    RunFor(0.5f);
    return *std::find_if(limbs.begin(), limbs.end(),
                         [part](auto limb) { return limb->RoughClassification == part; });
  }
  /// A needle gun that hangs at `place`, pointing right.
  Ref<GameObject> Gun(Vec2 place) { return Hang("Needle gun", place)->object; }

  static int NeedlesIn(Ref<GameObject> object) {
    return static_cast<int>(object->GetComponentsInChildren<StaticNeedleBehaviour>().size());
  }
};

TEST_F(NeedleGunTest, ANeedleCurvesIntoALivingHumanAndPopsThreeSecondsLater) {
  const auto torso = Limb(0, LimbBehaviour::BodyPart::Torso);
  const auto person = torso->object->Root();
  // Aimed above the head: only homing brings it down into the body.
  const auto gun = Gun({-8, 3.2f});
  Frames();
  Activate(gun);
  ASSERT_TRUE(RunUntil([&] { return NeedlesIn(person) > 0; }, 3));
  const int lodged = NeedlesIn(person);
  RunFor(2.5f);
  EXPECT_EQ(NeedlesIn(person), lodged) << "it waits its fuse";
  RunFor(1);
  EXPECT_LT(NeedlesIn(person), lodged) << "and then pops";
}

TEST_F(NeedleGunTest, ANeedleIgnoresTheDeadAndVanishesFromAWall) {
  const auto torso = Limb(0, LimbBehaviour::BodyPart::Torso);
  for (Ref<LimbBehaviour> limb : torso->Person->Limbs)
    if (limb && limb->HasBrain) limb->Crush();
  Frames(2);
  ASSERT_FALSE(torso->Person->IsAlive());
  const auto wall = Hang("Crate", {0, 5});
  const auto gun = Gun({-8, 5});
  Frames();
  Activate(gun);
  ASSERT_TRUE(RunUntil([&] { return NeedlesIn(wall->object) > 0; }, 3))
      << "it flew straight on into the crate";
  EXPECT_EQ(NeedlesIn(torso->object->Root()), 0);
  RunFor(5.2f);
  EXPECT_EQ(NeedlesIn(wall->object), 0);
}

TEST_F(NeedleGunTest, TheSeventhNeedleInOneLimbGoesOffAtOnce) {
  const auto torso = Limb(0, LimbBehaviour::BodyPart::Torso);
  const auto stick = [&] {
    const auto needle = Instantiate(Load<Prefab>("Projectiles/StaticNeedle"), torso->object->Position());
    needle->SetParent(torso->object);
    needle->GetComponent<StaticNeedleBehaviour>()->limb = torso;
    return needle->GetComponent<ExplosiveBehaviour>();
  };
  // One lodges in each physics step, as from a gun: a limb shot six times within one step may shred.
  std::vector<Ref<ExplosiveBehaviour>> six;
  for (int i = 0; i < 6; ++i) {
    six.push_back(stick());
    Frames(2);
  }
  ASSERT_TRUE(torso->object->IsActive());
  const auto seventh = stick();
  const long supers = CountRoots("NeedleSuperExplosion");
  Frames(2);
  EXPECT_TRUE(!seventh || seventh->hasExploded);
  EXPECT_EQ(CountRoots("NeedleSuperExplosion"), supers + 1);
  for (const auto& early : six)
    EXPECT_TRUE(early && !early->hasExploded) << "the others keep their own fuses";
}

}  // namespace
}  // namespace game
