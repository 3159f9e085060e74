/*
 * Shines lasers at targets and checks the path of the beam, what it does at different charges, its
 * colour menu and its use as a sight on a gun. The path is taken from the line renderer, whose
 * first point is at the barrel and whose last is where the beam ends; FinalHit tells which body it
 * rests on. Changes to a laser or its surroundings show in the beam only after frames have run, so
 * the tests step a few before they look.
 */
#include <algorithm>
#include <vector>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/ui/input_field.h"
#include "interaction/dialogs/colour_picker.h"
#include "interaction/tools/tools_test.h"
#include "interaction/tools/user_activation.h"
#include "machines/signals/activation_propagation.h"
#include "machines/vehicles/hoverbox.h"
#include "weapons/energy/laser.h"
#include "weapons/firearms/attachment.h"
#include "weapons/firearms/firearm.h"

namespace game {
namespace {

class LaserTest : public ToolsTest {
 protected:
  /// Kinematic, so that nothing the beam does moves it.
  Body Fixed(std::string_view item, Vec2 at, float degrees = 0, bool flipped = false) {
    const Body body = SpawnItem(item, at, flipped)->GetComponent<PhysicalBehaviour>();
    body->rigidbody->SetType(BodyType::Kinematic);
    body->object->SetRotation(degrees);
    return body;
  }
  Ref<LaserBehaviour> Laser(Vec2 at, float degrees = 0) {
    return Fixed("Laser", at, degrees)->object->GetComponent<LaserBehaviour>();
  }
  /// Runs with the laser kept at `charge`, and counts the blasts of its beam.
  int ShineFor(Ref<LaserBehaviour> laser, float charge, float seconds) {
    std::vector<Ref<GameObject>> blasts;
    RunUntil(
        [&] {
          // Set again at every check, so the charge stays level even if something drains it
          // between frames.
          laser->PhysicalBehaviour->SetCharge(charge);
          // An explosion that lasts several frames is met again on each pass; remembering it in
          // `blasts` makes it count once.
          for (Ref<GameObject> root : RootObjects())
            if (root->Name() == "Explosion" && std::find(blasts.begin(), blasts.end(), root) == blasts.end())
              blasts.push_back(root);
          return false;
        },
        seconds);
    return static_cast<int>(blasts.size());
  }
};

TEST_F(LaserTest, TheBeamPassesGlassTurnsAtAMirrorAndGrowsFromFaintToBlastingWithCharge) {
  const auto laser = Laser({-1, 3});
  Fixed("Glass pane", {1, 3});
  // Turned by -45 degrees, the mirror sends the beam, which arrives from the left, upward to the
  // crate.
  Fixed("Mirror", {3.5f, 3}, -45);
  const Body crate = Fixed("Crate", {3.2f, 6.5f});
  Frames(2);
  ActivateByUser(*laser->PhysicalBehaviour);
  Frames(2);
  ASSERT_TRUE(laser->Activated);
  const auto& line = *laser->LineRenderer;
  EXPECT_TRUE(line.enabled);
  ASSERT_EQ(line.positions.size(), 3u) << "barrel, mirror, crate: the glass is no stop";
  EXPECT_GT(line.positions[1].x, 2.5f);
  EXPECT_EQ(laser->FinalHit().physicalBehaviour, crate);
  EXPECT_NEAR(line.startColor.a, 0.02f, 0.001f) << "faint without charge";

  // Uncharged it only points.
  ShineFor(laser, 0, 1);
  EXPECT_EQ(crate->BurnProgress, 0);
  EXPECT_FALSE(crate->OnFire());

  // Taken after the uncharged second, so any warming found below comes from the charge of 10.
  const float cold = crate->Temperature;
  ShineFor(laser, 10, 1);
  EXPECT_GT(crate->Temperature, cold);
  EXPECT_GT(crate->BurnProgress, 0);
  EXPECT_TRUE(crate->OnFire());

  ShineFor(laser, 60, 0.5f);
  EXPECT_FALSE(crate) << "a cutting beam breaks it";
}

TEST_F(LaserTest, AboveSevenHundredItBlastsWhereItRestsAboutEveryTwelfthOfASecond) {
  const auto laser = Laser({-1, 3});
  // Turned by 90 degrees, the steel beam stands upright across the path of the laser.
  const Body target = Fixed("Steel beam", {2.5f, 3}, 90);
  Frames(2);
  ActivateByUser(*laser->PhysicalBehaviour);
  // A charge of 600 is below the limit, so a whole second must pass without a blast; 800 is above
  // it.
  EXPECT_EQ(ShineFor(laser, 600, 1), 0);
  const int blasts = ShineFor(laser, 800, 1.2f);
  EXPECT_GE(blasts, 7);
  EXPECT_LE(blasts, 11);
  EXPECT_GE(target->BurnProgress, 1) << "charred through";
}

TEST_F(LaserTest, ItsContextMenuRecoloursItButNeverToBlack) {
  const auto laser = Laser({1, 3});
  Frames(2);
  // Goes through the real interface: point at the laser, open its menu with a right click, choose
  // the entry, type the colour and apply it. Each step needs the frames after it, because the next
  // one acts on what they bring up.
  const auto recolour = [&](std::string_view hex) {
    PointAt(laser->object->Position());
    Frames(2);
    ClickAt(ToScreen(laser->object->Position()), Key::MouseRight);
    Frames(2);
    Click("Set laser colour");
    Frames(2);
    ColorpickerDialogBehaviour::Instance->HexField->SetText(std::string(hex));
    Frames(2);
    Click("Apply");
    Frames(2);
  };
  recolour("2050ff");
  EXPECT_EQ(laser->UserSetColour.ToHex(), "2050FF");
  recolour("000000");
  // Black would have a brightness of 0; what is stored has 0.01 and full opacity.
  EXPECT_NEAR(laser->UserSetColour.ToHsv().z, 0.01f, 0.001f);
  EXPECT_EQ(laser->UserSetColour.a, 1);
}

TEST_F(LaserTest, ThreeMirrorsOntoSomethingSoftWithAFastLinkedHoverboxLendChargeAndPush) {
  const auto laser = Laser({0, 5.2f}, 45);
  // The laser sits between two horizontal steel beams and points up at 45 degrees. Its light meets
  // the upper one, the lower one and the upper one again before it comes down on the melon, which
  // gives the ray depth of 3 checked below.
  for (const float y : {6.17f, 4.43f}) {
    const Body mirror = Fixed("Steel beam", {2.5f, y});
    mirror->object->SetLocalScale({2, 1});
    // Steel beams are not taken to be mirrors by themselves; this flag makes them reflect.
    mirror->ReflectsLasers = true;
  }
  const Body soft = SpawnItem("Watermelon", {4.7f, 5.2f})->GetComponent<PhysicalBehaviour>();
  soft->rigidbody->SetGravityScale(0);
  soft->object->SetPosition({4.3f, 5.3f});
  const Ref<GameObject> box = CreateObject("hover box");
  box->SetPosition({0, 12});
  const auto boxBody = box->AddComponent<Rigidbody>();
  boxBody->SetGravityScale(0);
  // A speed of 8 is enough for the box to lend charge; further down, 1 is not.
  boxBody->SetVelocity({8, 0});
  laser->hv = box->AddComponent<HoverboxBehaviour>();
  laser->ConnectedEggs = 1;
  Frames(2);
  ActivateByUser(*laser->PhysicalBehaviour);
  Frames(6);
  // The path is asserted first, since the checks on charge and push mean nothing if the beam
  // misses the melon or takes fewer turns.
  ASSERT_EQ(laser->FinalHit().physicalBehaviour, soft);
  ASSERT_EQ(laser->FinalHit().rayDepth, 3);
  EXPECT_EQ(laser->pseudoCharge, 30);
  EXPECT_GT(soft->BurnProgress, 0) << "it acts as if charged";
  EXPECT_GT(soft->rigidbody->Velocity().x, 0.2f) << "pushed along with the box";

  boxBody->SetVelocity({1, 0});
  // The push has set the melon moving, so it is stopped and put back in the path; otherwise a
  // pseudoCharge of 0 could simply mean that the beam missed it.
  soft->rigidbody->SetVelocity({});
  soft->object->SetPosition({4.3f, 5.3f});
  Frames(3);
  EXPECT_EQ(laser->pseudoCharge, 0) << "too slow a box lends nothing";

  // A rebuilt laser never links.
  boxBody->SetVelocity({8, 0});
  soft->object->SetPosition({4.3f, 5.3f});
  // The box is fast and the melon is in place again, so the message alone accounts for the missing
  // charge.
  laser->object->Send<msg::OnAfterDeserialise>(std::vector<Ref<GameObject>>{});
  Frames(3);
  EXPECT_EQ(laser->pseudoCharge, 0);
}

TEST_F(LaserTest, TheBeamPassesThroughTheZoneThatASentryWatches) {
  // Facing left, its unseen wedge of sight reaches out 14 units toward the laser.
  Fixed("Sentry turret", {3, 0.6f}, 0, true);
  // The wedge reaches from x = 3 to about x = -11, so the laser at -13 stands outside it and its
  // beam has to enter the zone from without.
  const Ref<LaserBehaviour> laser = Laser({-13, 2.2f});
  Frames(2);
  laser->object->Send<msg::Use>(ActivationPropagation::FromUser());
  Frames(2);
  const auto& line = laser->LineRenderer->positions;
  ASSERT_GE(line.size(), 2u);
  // An end beyond x = 3 means that the beam crossed the whole zone and went on past the turret.
  EXPECT_GT(line.back().x, 3) << "it ended in the air at " << line.back().x;
}

TEST_F(LaserTest, ALaserSightPointsAlongTheBarrelHoweverTheGunIsTurnedOrMirrored) {
  struct Pose {
    float degrees;
    bool flipped;
  };
  // The poses mix rotation and mirroring, because a direction worked out from only one of them
  // would be right in some poses and reversed in others.
  for (const Pose pose : {Pose{0, false}, {180, false}, {0, true}, {180, true}, {135, true}, {-60, false}}) {
    SCOPED_TRACE(testing::Message() << pose.degrees << (pose.flipped ? " flipped" : ""));
    const Body rifle = Fixed("Assault rifle", {1, 4}, pose.degrees, pose.flipped);
    const auto firearm = rifle->object->GetComponent<FirearmBehaviour>();
    Frames(2);
    const Ref<GameObject> point = rifle->object->Find("Scope point");
    const Body laserSight = SpawnItem("Laser sight", point->Position())->GetComponent<PhysicalBehaviour>();
    // Without gravity the sight stays at the scope point until it connects, at whatever angle the
    // rifle is held.
    laserSight->rigidbody->SetGravityScale(0);
    const auto attachment = laserSight->object->GetComponent<FirearmAttachmentBehaviour>();
    ASSERT_TRUE(RunUntil([&] { return attachment->Connected; }, 1));
    const auto laser = laserSight->object->GetComponent<LaserBehaviour>();
    Frames(2);
    // Nothing has used the sight, so being mounted is enough to light it.
    EXPECT_TRUE(laser->Activated);
    const Vec2 barrel = Normalised(firearm->BarrelDirection());
    EXPECT_GT(Dot(laser->BarrelDirection(), barrel), 0.99f);
    const auto& line = laser->LineRenderer->positions;
    ASSERT_GE(line.size(), 2u);
    // For two unit vectors, a dot product above 0.99 means that they are less than about 8.1
    // degrees apart.
    EXPECT_GT(Dot(Normalised(line[1] - line[0]), barrel), 0.99f);

    // Turned and mirrored after mounting, it still follows.
    rifle->object->SetRotation(pose.degrees + 70);
    // Negating the x scale mirrors the rifle where it is, so a pose that began flipped ends
    // unflipped and the other way round.
    rifle->object->SetLocalScale(rifle->object->LocalScale() * Vec2(-1, 1));
    Frames(2);
    EXPECT_GT(Dot(laser->BarrelDirection(), Normalised(firearm->BarrelDirection())), 0.99f);

    // Used, it stays lit; pulled off, it goes out.
    laser->object->Send<msg::Use>(ActivationPropagation::FromUser());
    // The use may also take the sight off, so it has to be lit only as long as it is still
    // connected.
    EXPECT_TRUE(laser->Activated || !attachment->Connected);
    Destroy(rifle->object);
    Frames(2);
    // The sight may be destroyed together with the rifle it hangs on, which counts as going out.
    EXPECT_TRUE(!laser || !laser->Activated) << "unmounted, it goes out";
    Destroy(laserSight->object);
    Frames(2);
  }
}

}  // namespace
}  // namespace game
