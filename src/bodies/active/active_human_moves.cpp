// How an acting person moves: it looks, cowers, runs, crawls and fights, all through forces and its muscles.

#include "bodies/active/active_human.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "state/optout.h"

namespace game {
namespace {

/// Below this health the head stops turning, and the real one shows again.
constexpr float kTurningHeadHealth = 45;
/// Where the turning head pivots, from the middle of the head: down and back.
constexpr float kPivotDown = 0.08f;
constexpr float kPivotBack = 0.015f;
/// How far round the head can turn: the least x of its right direction, looking straight back being -1.
constexpr float kMostHeadTurn = 0.4f;

constexpr int kLegLimbs[] = {5, 8};
/// Added to the weapon's length, or the reach of the fists.
constexpr float kArmReach = 1.75f;
constexpr float kClosingHandMass = 0.066f;
// A bare hand gets this mass when a punch goes out, and kClosingHandMass again when the swing
// ends.
constexpr float kPunchingHandMass = 0.3f;
constexpr float kHandHealth = 50;
// Swing makes the arms this weak so that its forces, rather than the muscles, move them;
// ArmsStrong brings them back to kStrongArm.
constexpr float kLimpStrength = 0.05f;
constexpr float kStrongArm = 3;
/// A gun weighs this little while it is aimed, so that the arm can hold it still.
constexpr float kAimedGunMass = 0.0001f;
constexpr float kAimedGunDrag = 20;
/// Below these speeds the hand and the gun are still enough to fire.
constexpr float kSteadyAim = 0.1f;
constexpr int kFlipCheckInterval = 50;  // steps
constexpr int kBurstInterval = 25;      // steps
// Of a swing, in steps.
constexpr int kShortestDraw = 25;
constexpr int kLongestDraw = 35;
// The lengths from here on count from the end of the draw. With a drawTime of 30, Swing draws
// while swingTimer is 1 to 29, applies no force at 30, strikes from 31 to 49 and starts over at
// 56. A stab gets just step 31, since both its bounds are exclusive.
constexpr int kStrikeSteps = 20;
constexpr int kStabSteps = 2;
constexpr int kSwingSteps = 25;

ActivationPropagation& WeaponSignal() { return ActivationPropagation::Plain(); }

}  // namespace

// ---- Looking

void ActiveHumanBehaviour::lookAt(Vec2 point) {
  if (!doEXP) return;
  for (const Limb& each : limbList) {
    if (!each.Is(kNamedHead)) continue;
    const LimbBehaviour& limb = *each.limb;
    // The first call for a head above 45 builds the turning head, and later calls turn it. Below
    // 45 the real head comes back. At exactly 45 neither of the first two tests holds, so the
    // person keeps whichever head it shows.
    if (limb.Health > kTurningHeadHealth && !fakeHeadExists) {
      MakeTurningHead(limb);
    } else if (limb.Health < kTurningHeadHealth) {
      if (fakeHeadExists) {
        fakeHeadExists = false;
        if (newSR) newSR->enabled = false;
        ShowRealHead(true);
      }
    } else if (fakeHeadExists && fakeHead && newSR) {
      newSR->enabled = true;
      // The head keeps its wounds.
      if (SR) newSR->values = SR->values;
      // Multiplying by dir mirrors the direction for a person facing left, so that a positive x
      // means ahead either way. With dir -1 and a point 3 left and 4 up, the result is (0.6,
      // -0.8). Straight up with dir 1 is (0, 1) and becomes (0.4, 1), about 68 degrees instead of
      // 90.
      Vec2 right = Normalised(dir * (point - fakeHead->Position()));
      right.x = Clamp(right.x, kMostHeadTurn, 1);
      fakeHead->SetRight(right);
    }
  }
}

// Builds two objects: fakeHead is the pivot, a child of the real head, and fakeHeadS carries the
// copied picture as a child of the pivot, so that lookAt has just the pivot to turn. Call it while
// fakeHeadExists is false, as lookAt does.
void ActiveHumanBehaviour::MakeTurningHead(const LimbBehaviour& headLimb) {
  const Ref<GameObject> realHead = headLimb.object;
  SR = realHead->GetComponent<SpriteRenderer>();
  const auto renderer = [this](const char* name) -> Ref<SpriteRenderer> {
    const Ref<GameObject> part = object->Find(name);
    return part ? part->GetComponent<SpriteRenderer>() : nullptr;
  };
  SR2 = renderer("Brain");
  SR3 = renderer("Eyeball1");
  SR4 = renderer("Eyeball2");

  // Neither is a part of the person as it is saved: each copy makes its own.
  fakeHead = CreateObject("fakeHead");
  fakeHead->AddComponent<Optout>();
  fakeHeadS = CreateObject("fakeHeadS");
  fakeHeadS->AddComponent<Optout>();
  newSR = fakeHeadS->AddComponent<SpriteRenderer>();
  if (SR) {
    newSR->sprite = SR->sprite;
    newSR->material = SR->material;
    newSR->values = SR->values;
    newSR->color = SR->color;
    newSR->sortingLayer = SR->sortingLayer;
    newSR->sortingOrder = SR->sortingOrder;
  }
  ShowRealHead(false);

  // The picture starts one offset above the middle and the pivot one below. Moving the pivot by
  // another offset, once the picture hangs on it, brings the picture back onto the real head and
  // leaves the pivot two offsets away, 0.16 down and 0.03 back. The last SetPosition therefore has
  // to follow SetParent.
  const Vec2 position = realHead->Position();
  const Vec2 offset = realHead->Up() * kPivotDown + realHead->Right() * kPivotBack;
  fakeHead->SetPosition(position - offset);
  fakeHead->SetRotation(realHead->Rotation());
  fakeHead->SetParent(realHead);
  fakeHeadS->SetPosition(position + offset);
  fakeHeadS->SetRotation(realHead->Rotation());
  // As large as the head, and facing the way the person does.
  const Vec2 scale = realHead->WorldScale();
  fakeHeadS->SetLocalScale({std::abs(scale.x) * Sign(dir), std::abs(scale.y)});
  fakeHeadS->SetParent(fakeHead);
  fakeHead->SetPosition(fakeHead->Position() - offset);
  fakeHeadExists = true;
}

void ActiveHumanBehaviour::ShowRealHead(bool show) {
  if (SR) SR->enabled = show;
  if (!SR2) return;
  SR2->enabled = show;
  if (SR3) SR3->enabled = show;
  if (SR4) SR4->enabled = show;
}

// ---- Poses and muscles

void ActiveHumanBehaviour::ToRest(bool unlessOffBalance) {
  if (unlessOffBalance && offBalance) return;
  PB->SetPose(PB->LinkedPose(PoseState::Rest));
  PB->OverridePose(PoseState::Rest);
}

void ActiveHumanBehaviour::ToWalking() {
  PB->SetPose(PB->LinkedPose(PoseState::Walking));
  PB->OverridePose(PoseState::Walking);
}

// Undoes what Swing does to the arms, which it leaves limp and without joint limits, and turns on
// again the limits that aCrawl turned off.
void ActiveHumanBehaviour::ArmsStrong() {
  for (const Limb& each : limbList) {
    if (!each.Is(kArm)) continue;
    LimbBehaviour& limb = *each.limb;
    limb.BaseStrength = kStrongArm;
    limb.BloodMuscleStrengthRatio = 1;
    if (limb.Joint) limb.Joint->SetUseLimits(true);
  }
}

void ActiveHumanBehaviour::aCower() {
  if (TouchingFloor() && Capable()) {
    PB->SetPose(PB->LinkedPose(PoseState::Protective));
    PB->OverridePose(PoseState::Protective);
    for (const Limb& each : limbList) {
      LimbBehaviour& limb = *each.limb;
      if (each.Is(kArm)) limb.InfluenceMotorSpeed(up < 96 ? 1 : -2500, 1);
      for (const int leg : kLegLimbs)
        if (limb.IndexInPerson == leg) limb.InfluenceMotorSpeed(1, 1);
      if (each.Is(kFoot)) {
        limb.InfluenceMotorSpeed(1, 1);
      } else if (!each.Is(kNamedMiddle)) {
        // incc goes up once for each limb that gets here, not once a step, so the limbs are driven
        // differently and the person trembles. At 3 the speed is about 470, at 4 about -2522.
        limb.InfluenceMotorSpeed(std::sin(++incc) * 3333, 0.1f);
      }
    }
  }
  PB->OverridePoseIndex = 0;
}

void ActiveHumanBehaviour::aRun(float direction) {
  if (direction != loggedRunDirection) {
    // Once for each change of direction, not for every step of the run.
    LogInfo("RUN DIR {}", direction);
    loggedRunDirection = direction;
  }
  // The pose, the direction and the turn are set even in the air; the pushes further down need the
  // floor and a capable person.
  PB->OverridePose(PoseState::Walking);
  PB->DesiredWalkingDirection = direction;
  if (Sign(object->LocalScale().x) != Sign(direction) && !tooClose) Flip();
  if (!TouchingFloor() || !Capable()) return;

  ToWalking();
  const float rigidity = Clamp(runSpeed * 3.5f, 2.5f, 9999);
  for (RagdollPose& pose : PB->Poses) {
    // With dir 1 or -1, this is -1 when dir and direction agree and 1 when they don't, so the
    // steps play the other way for a person who runs backwards because tooClose kept it from
    // turning.
    pose.AnimationSpeedMultiplier = direction >= 0 ? -dir : dir;
    pose.Rigidity = rigidity;
  }

  // Pulling the head up and pressing the feet down holds the runner upright while uBody is driven
  // along. At runSpeed 1 the head gets 3.9 up, uBody 2 along and each foot 1.25 down.
  const float speed = std::abs(runSpeed);
  const float along = direction >= 0 ? runSpeed : -runSpeed;
  Push(head, Up() * (speed * 3 * 1.3f) + Right() * (along * 0.25f));
  Push(uBody, Right() * (along * 2) + Up() * 0.76f);
  for (const Ref<Rigidbody>* foot : {&fFoot, &bFoot})
    Push(*foot, Right() * (along * 0.5f) - Up() * (speed * 1.25f));
  for (const Ref<Rigidbody>* hand : {&fHand, &bHand})
    if (*hand) (*hand)->AddTorque(dir * 0.25f);

  for (const Limb& each : limbList) {
    LimbBehaviour& limb = *each.limb;
    if (each.Is(kHand)) limb.BaseStrength = limb.BloodMuscleStrengthRatio = 0.1f;
  }
  ArmsStrong();
}

// Moves runSpeed towards goalSpeed by 0.3 times the step for each call. Comparing to one decimal
// lets it settle near the goal: for a goal of 1 it stops once runSpeed reaches about 0.95. Min
// takes a speed that rounds above the goal straight down to it, so only speeding up is gradual.
void ActiveHumanBehaviour::setSpeed() {
  const float rounded = Round(runSpeed * 10) / 10;
  const float goal = Round(goalSpeed * 10) / 10;
  if (rounded == goal) return;
  runSpeed += Time::kStep * (rounded < goal ? 0.3f : -0.3f);
  runSpeed = Min(runSpeed, goalSpeed);
  if (runSpeed < 0) runSpeed = 0;
}

void ActiveHumanBehaviour::aCrawl(float direction) {
  if (TouchingFloor() && Capable()) {
    ToWalking();
    // PLM counts three times over: with runSpeed and direction 1, a PLM of 2 gives 8, while 3
    // gives 27 and is held to 10.
    const float along = Clamp(runSpeed * direction * PLM * PLM * PLM, -10, 10);
    Push(body, Right() * along - Up() * (PLM * 10));
    Push(uBody, Up() * (-10 * PLM));
    for (const Limb& each : limbList) {
      LimbBehaviour& limb = *each.limb;
      if (each.Is(kArm)) {
        if (limb.Joint) limb.Joint->SetUseLimits(false);
        limb.InfluenceMotorSpeed(PLM * 700, PLM);
      }
      if (each.Is(kHand)) {
        limb.BaseStrength = kStrongArm;
        limb.BloodMuscleStrengthRatio = 1;
      }
      for (const int leg : kLegLimbs)
        if (limb.IndexInPerson == leg) limb.InfluenceMotorSpeed(-350, PLM);
      if (each.Is(kFoot)) limb.InfluenceMotorSpeed(-3, PLM);
    }
  }
  PB->OverridePoseIndex = 0;
}

// ---- Fighting

void ActiveHumanBehaviour::PrepareSwing() {
  drawTime = static_cast<float>(Random::RangeInt(kShortestDraw, kLongestDraw));
  Random::Seed(Random::RangeInt(0, 100000));
  swingStrength = Random::Range(0.01f, 0.1f);
}

// One step of a fight: turns towards the target if need be, then hands over to Aim with a gun or
// to Swing without one. In the air, or when not capable, it stops before either. The distance for
// Swing is taken along x from the head, so height doesn't count.
void ActiveHumanBehaviour::aAttack(Vec2 target) {
  const Vec2 headPosition = head->object->Position();
  const float delta = target.x - headPosition.x;
  threatLevel = 0;
  threatDir = 0;
  if (Length(body->Velocity()) > 2 && TouchingFloor()) {
    KeepVelocity(body, 0.3f);
    KeepVelocity(head, 0.3f);
    KeepVelocity(uBody, 0.3f);
  }
  if (fixedTimer % kFlipCheckInterval == 0 && Sign(dir) != Sign(delta) && !tooClose) Flip();
  aState = aStates::Fighting;

  if (!Capable() || !TouchingFloor()) {
    if (!TouchingFloor()) Push(body, Up() * -8);
    return;
  }
  FreeUpperArms();
  if (hasGun != 0)
    Aim(target);
  else
    Swing(target, meleeLength + kArmReach, std::abs(delta));
}

void ActiveHumanBehaviour::Aim(Vec2 target) {
  if (!Alive()) return;
  aState = aStates::Fighting;
  ToRest(true);
  for (const Limb& each : limbList)
    if (each.Is(kHand)) each.limb->Health = kHandHealth;
  const Ref<Rigidbody> gun = Gun ? Gun->GetComponent<Rigidbody>() : nullptr;
  if (!gun) return;

  const Vec2 at = gun->Position();
  // The vector is turned round when facing left, so that 0 is level ahead on both sides. A target
  // 3 ahead and 3 up gives 45 with dir 1 and -45 with dir -1, which is the turn that raises the
  // gun on that side.
  const float angle = (dir >= 0 ? std::atan2(target.y - at.y, target.x - at.x)
                                : std::atan2(at.y - target.y, at.x - target.x)) *
                      kRadToDeg;
  // The gun's own values are saved once, when it is first aimed; on a later step the aiming mass
  // of 0.0001 would be stored instead. RestoreGun comes first, while the saved values still belong
  // to the former gun.
  if (aimedGun != gun) {
    RestoreGun();
    aimedGun = gun;
    gunMass = gun->Mass();
    gunDrag = gun->Drag();
    gunGravity = gun->GravityScale();
  }
  gun->SetMass(kAimedGunMass);
  gun->SetDrag(kAimedGunDrag);

  // Without Control, shooting runs in rounds: it climbs by one a step from 2 to 20, where the gun
  // may fire, then drops to -15. Below 1 it rises both here and at the end of that branch, two a
  // step, so the pause lasts 9 steps. With Control it climbs to 1 and stays.
  if (shooting < 1) {
    ++shooting;
  } else if (fixedTimer % kBurstInterval == 0) {
    shootOnce = false;
    shooting = 1;
  }

  if (!Control) {
    gun->AddTorque(Clamp(angle, -70, 30) * 0.0069f);
    Push(Hand, Right() * dir * armAimStrength);
    Push(uBody, Right() * dir * -8);
    if (offBalance) {
      Push(head, Up() * 15);
      Push(body, Up() * -15);
    }
    if (Hand && Length(Hand->Velocity()) > 6 && TouchingFloor()) KeepVelocity(Hand, 0.05f);
    if (Length(uBody->Velocity()) > 0.2f && TouchingFloor()) {
      Push(head, Up() * 5);
      KeepVelocity(body, 0.3f);
      KeepVelocity(head, 0.3f);
      KeepVelocity(uBody, 0.3f);
    }
    if (shooting == 0) return;
    attacking = true;
    if (Hand && Length(Hand->Velocity()) < kSteadyAim && Length(gun->Velocity()) < kSteadyAim &&
        shooting >= 2) {
      Gun->Send<msg::UseContinuous>(WeaponSignal());
      // Pushes against the movement of uBody: the faster it moves, the harder it is held back.
      const Vec2 recoil = uBody->Velocity() * -50.f;
      Push(uBody, recoil);
      Push(head, recoil);
      Push(body, recoil);
      if (!shootOnce) {
        // The gun may have gone with the shot.
        if (Gun) Gun->Send<msg::Use>(WeaponSignal());
        shootOnce = true;
      }
    }
    shooting = shooting >= 20 ? -15 : shooting + 1;
    return;
  }

  if (!cA && !cD) {
    gun->AddTorque(Clamp(angle, -70, 30) * 0.069f);
    Push(Hand, Right() * dir * 15);
    Push(uBody, Right() * dir * -15);
  }
  // Clearing shootOnce makes the next step that gets past this test send Use at once. While later
  // steps pass too, another Use goes out at each multiple of 25 of fixedTimer.
  if (!cF) {
    shootOnce = false;
    return;
  }
  if (offBalance) {
    Push(head, Up() * 15);
    Push(body, Up() * -15);
  }
  Gun->Send<msg::UseContinuous>(WeaponSignal());
  const Vec2 recoil = uBody->Velocity() * -10.f;
  Push(uBody, recoil);
  Push(head, recoil);
  Push(body, recoil);
  if (!shootOnce && Gun) {
    Gun->Send<msg::Use>(WeaponSignal());
    shootOnce = true;
  }
}

void ActiveHumanBehaviour::Swing(Vec2 target, float reach, float distance) {
  const Ref<Rigidbody> melee = hasMelee > 0 && Melee ? Melee->GetComponent<Rigidbody>() : nullptr;
  const Ref<PhysicalBehaviour> meleeBody = melee ? PhysicalBehaviour::Of(Melee) : nullptr;
  const bool sharp = meleeBody && meleeBody->Properties->Sharp;
  if (!Hand) return;
  const Vec2 striker = melee ? Melee->Position() + Melee->Up() : Hand->Position();

  if (distance > reach) {
    for (const Ref<Rigidbody>* hand : {&fHand, &bHand})
      if (*hand) (*hand)->SetMass(kClosingHandMass);
    ToWalking();
    ArmsStrong();
    Hand = hasMelee == 2 ? bHand : fHand;
    if (hasMelee >= 1 && Melee) Melee->Send<msg::UseContinuous>(WeaponSignal());
    aRun(target.x - head->object->Position().x >= 0 ? 1 : -1);
    goalSpeed = 1;
    // Comes after aRun, so this step still ran at the speed reached the step before.
    setSpeed();
    PrepareSwing();
    if (offBalance && TouchingFloor()) Push(head, Up() * 7.5f);
    return;
  }
  if (distance == reach) return;

  attacking = true;
  for (const Limb& each : limbList) {
    LimbBehaviour& limb = *each.limb;
    if (each.Is(kNamedHead)) {
      limb.IsLethalToBreak = false;
      limb.BreakingThreshold = 20;
      limb.RegenerationSpeed = limb.Health > 0 ? 2 : 0;
    }
    if (each.Is(kArm)) {
      limb.BaseStrength = limb.BloodMuscleStrengthRatio = kLimpStrength;
      if (limb.Joint) limb.Joint->SetUseLimits(false);
    }
    if (each.Is(kHand)) limb.Health = kHandHealth;
  }
  ToWalking();

  ++swingTimer;
  const Vec2 towards = target - striker;
  const float timer = static_cast<float>(swingTimer);
  if (timer < drawTime) {
    if (offBalance && TouchingFloor()) Push(head, Up() * 10);
    if (!melee) {
      // During the draw a fist is pulled back while uBody leans in, a blunt weapon is lifted, and
      // a sharp one gets no push until the stab.
      Push(Hand, towards * -3.f);
      Push(uBody, towards * 5.f);
    } else if (!sharp) {
      melee->AddForce(Up() * 9);
      Push(uBody, towards - Up() * 6);
    }
  } else if (timer > drawTime && timer < drawTime + kStrikeSteps) {
    if (melee && sharp) {
      if (timer < drawTime + kStabSteps) {
        const Vec2 along = meleeSide == 1 ? Melee->Up() : Melee->Right();
        melee->AddImpulseAt(Right() * dir * 10, Melee->Position() + along * meleeLength);
      }
    } else if (melee) {
      // With a strength of 0.05 and a target 2 units away, the weapon gets 152 towards it and body
      // 95 the other way, as a counterweight.
      melee->AddForce(towards * swingStrength * 8 * 190);
      Push(body, towards * swingStrength * -5 * 190);
    } else {
      Hand->SetMass(kPunchingHandMass);
      Push(Hand, towards * swingStrength * 8 * 100);
      Push(uBody, towards * swingStrength * -3 * 100);
    }
  }
  if (timer > drawTime + kSwingSteps) {
    PrepareSwing();
    // The mass goes back before Hand changes over, or the hand that struck would stay heavy.
    Hand->SetMass(kClosingHandMass);
    if (!melee) {
      const Ref<Rigidbody> other = Hand == fHand ? bHand : fHand;
      if (other) Hand = other;
    }
    swingTimer = 0;
  }
}

}  // namespace game
