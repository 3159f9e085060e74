// A person who acts by itself: its modes, its step and its turning round.

#include "bodies/active/active_human.h"

#include "bodies/active/eval_threat.h"
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/grip/grip_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "frontend/mobile/living_joystick_controller.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/selection/selection_controller.h"

namespace game {
namespace {

constexpr int kScanInterval = 100;  // steps
constexpr int kFlipLock = 100;      // steps
constexpr int kStepsToRegainBalance = 100;
constexpr int kGroundTimeoutCycle = 500;
constexpr int kStepsInTheAirToPanic = 35;
constexpr float kPanicWetness = 0.2f;
constexpr float kMostShockWhileActing = 0.54f;
constexpr float kBrainAboveHead = 0.05f;
/// The lower torso turned this far is off balance, in degrees either side of upright.
constexpr float kLeastTilt = 50;
// Compared with a rotation wrapped to 0..360, so this is 35 degrees to the other side: 40 and 330
// count as upright, 60 and 300 do not.
constexpr float kMostTilt = 325;
/// A pointer this near to the head is looked at.
constexpr float kGazeReach = 2.5f;
/// Standing nearer than this to another person, it does not turn round, so as not to tangle.
constexpr float kTooClose = 0.2f;
/// Bones and joints of a person who has turned round once are this much harder to break.
constexpr float kFlippedToughness = 8;
/// What the arms are given while they are flung about or held up.
constexpr float kLimpStrength = 0.05f;
constexpr float kHandHealth = 50;
constexpr float kHeldMeleeMass = 0.35f;
constexpr float kPunchingHandMass = 0.3f;
constexpr float kShortestMelee = 0.25f;
constexpr float kLongestMelee = 999;
constexpr float kLongestBackHandMelee = 3;
/// A sharp weapon reaches this much less than it is long.
constexpr float kSharpMeleeShortening = 0.5f;

// These index PB->Limbs, unlike the child paths in FindLimbs, which walk the object tree.
constexpr int kFrontHandLimb = 11;
constexpr int kBackHandLimb = 13;
constexpr int kFlipReferenceLimb = 1;

// Follows child indices down from the root: {6, 2} is the third child of the seventh child. An
// index past the last child gives null, so an unexpected body shape reaches OnFirstFrame as a
// missing limb.
Ref<Rigidbody> BodyAt(const GameObject& root, std::initializer_list<int> path) {
  const GameObject* at = &root;
  for (const int index : path) {
    if (index >= at->ChildCount()) return nullptr;
    at = at->Child(index).Get();
  }
  return at->GetComponent<Rigidbody>();
}

Ref<GameObject> ObjectAt(const GameObject& root, int index) {
  return index < root.ChildCount() ? root.Child(index) : nullptr;
}

}  // namespace

COMPONENT(ActiveHumanBehaviour) {
  type.Saved(FIELDS(armAimStrength, head, body, runDir, doEXP, Berserk, hasTeam, attacking, team, isZombie,
                    Control, cA, cD, cW));
  type.Runtime(FIELDS(goalSpeed));
  type.Runtime(GETTERS(State, FocusObject, ClosestEnemy, ThreatLevel, HeldGunHand, HeldMeleeHand, MeleeLength,
                       RunSpeed, IsFlipping));
  type.Operations(METHODS(Flip, stopControl, CustomHealBones));
}

bool ActiveHumanBehaviour::CompThreat(const EvalThreat& a, const EvalThreat& b) {
  return EvalThreat::CompThreat(a, b);
}

// ---- Lifecycle

void ActiveHumanBehaviour::OnFirstFrame() {
  PB = object->GetComponent<PersonBehaviour>();
  FindLimbs();
  // These parts are indispensable. Without one of them the component switches itself off before it
  // makes the pointer marker or adds menu buttons; missing feet, arms or brain do not stop it.
  if (!PB || !head || !body || !uBody || !fHand || !bHand) {
    LogWarning("{} does not have the limbs of a person who can act by itself", object->Name());
    enabled = false;
    return;
  }
  runSpeed = 0;
  aState = aStates::Idle;
  goalSpeed = 0;
  if (brain) brain->SetPosition(head->object->Position() + brain->Up() * kBrainAboveHead);
  mousePos = CreateObject("mousePos");
  Hand = fHand;
  AddContextMenuButtons();
}

// Picks one of two layouts by the first limb found. The human paths are the android ones with the
// first index raised by five ({1, 2} becomes {6, 2}); the brain is the exception, child 0 on an
// android and child 4 on a human. PB must be set beforehand, or limbList stays empty.
void ActiveHumanBehaviour::FindLimbs() {
  const GameObject& root = *object;
  const Ref<LimbBehaviour> first = root.GetComponentInChildren<LimbBehaviour>();
  if (first && first->IsAndroid) {
    head = BodyAt(root, {0});
    body = BodyAt(root, {1, 2});
    uBody = BodyAt(root, {1, 0});
    fFoot = BodyAt(root, {2, 2});
    bFoot = BodyAt(root, {3, 2});
    fArm = BodyAt(root, {4, 0});
    bArm = BodyAt(root, {5, 0});
    fHand = BodyAt(root, {4, 1});
    bHand = BodyAt(root, {5, 1});
    brain = ObjectAt(root, 0);
  } else {
    head = BodyAt(root, {5});
    body = BodyAt(root, {6, 2});
    uBody = BodyAt(root, {6, 0});
    fFoot = BodyAt(root, {7, 2});
    bFoot = BodyAt(root, {8, 2});
    fArm = BodyAt(root, {9, 0});
    bArm = BodyAt(root, {10, 0});
    fHand = BodyAt(root, {9, 1});
    bHand = BodyAt(root, {10, 1});
    brain = ObjectAt(root, 4);
  }
  if (!PB) return;

  // Names are compared once here, so that the steps compare bits.
  const auto named = [](const Ref<Rigidbody>& limb, const GameObject& other) {
    return limb && limb->object->Name() == other.Name();
  };
  for (Ref<LimbBehaviour> limb : PB->Limbs) {
    const GameObject& part = *limb->object;
    const std::string& name = part.Name();
    // Roles add up, so one part can answer to several tests: "LowerBody" carries both kNamedLower
    // and kNamedTorso.
    uint16_t roles = 0;
    if (named(fArm, part)) roles |= kFrontArm;
    if (named(bArm, part)) roles |= kBackArm;
    if (named(fHand, part)) roles |= kFrontHand;
    if (named(bHand, part)) roles |= kBackHand;
    if (named(fFoot, part) || named(bFoot, part)) roles |= kFoot;
    if (name == "Head") roles |= kNamedHead;
    if (name == "MiddleBody") roles |= kNamedMiddle | kNamedTorso;
    if (name == "UpperBody") roles |= kNamedTorso;
    if (name == "LowerBody") roles |= kNamedLower | kNamedTorso;
    if (name == "UpperArm" || name == "UpperArmFront") roles |= kUpperArm;
    limbList.push_back({limb, roles});

    const HingeJoint* hinge = limb->Joint.Get();
    // A limb without a hinge still gets an entry, a zero one, because ogLimits and limbList are
    // matched by index.
    ogLimits.push_back(hinge ? Vec2{hinge->Limits().min, hinge->Limits().max} : Vec2{});
  }
}

void ActiveHumanBehaviour::AddContextMenuButtons() {
  // The buttons go on each limb's own menu, so clicking any listed part offers them, and they all
  // act on the state of this one component.
  for (const Limb& each : limbList) {
    ContextMenuOptionComponent& menu = *each.limb->PhysicalBehaviour->ContextMenuOptions;
    menu.Add(this, {"groupTeam", [this] { return hasTeam ? "Remove from team" : "Set team"; },
                    "Selected humans will become a team, and will actively eliminate other teams.",
                    [this] {
                      // Everyone chosen in one click shares the pointer's x, and so one team.
                      team = hasTeam ? 0 : Global::main->MousePosition.x;
                      // Inverted after team is set, since the line above still needs the old value
                      // to tell joining from leaving.
                      hasTeam = !hasTeam;
                    }})
        .LabelWhenMultipleAreSelected = "Group as Team";
    menu.Add(this, {[this] { return !Berserk; }, "goBerserk", "Auto Attack", "Auto attacks near livings.",
                    [this] {
                      Berserk = true;
                      if (team != 0 && !hasTeam) team = object->Position().x;
                    }})
        .LabelWhenMultipleAreSelected = "Auto Attack";
    menu.Add(this, {[this] { return Berserk || Control; }, "goIdle", "<color=blue><u>Go Idle</u></color>",
                    "Stops control and auto attack",
                    [this] {
                      // With both flags off, OnPhysicsStep no longer calls BehaviourStep, so
                      // scanning, deciding and fighting all pause.
                      Berserk = Control = false;
                      if (LivingJoystickController::Instance)
                        LivingJoystickController::Instance->RemoveTargets();
                    }})
        .LabelWhenMultipleAreSelected = "Go Idle";
    menu.Add(
            this,
            {[this] { return !Control; }, "doControl", "Control Living", "Control this living with joystick.",
             [this] {
               Control = true;
               if (LivingJoystickController::Instance && SelectionController::Main)
                 LivingJoystickController::Instance->SetTargets(SelectionController::Main->SelectedObjects());
             }})
        .LabelWhenMultipleAreSelected = "Control Human";
    menu.Add(this, {[this] { return Control; }, "doStopControlN", "<color=blue><u>Stop Controlling",
                    "Stop Controlling", [this] { Control = false; }})
        .LabelWhenMultipleAreSelected = "Stop Controlling";
  }
}

void ActiveHumanBehaviour::OnDestroy() {
  if (mousePos) Destroy(mousePos);
  // The gun can outlive this component, so its mass, drag and gravity are put back while the
  // record of them still exists.
  RestoreGun();
}

// ---- Each physics step

bool ActiveHumanBehaviour::Alive() const { return PB->IsAlive(); }
// LimbPass raises a consciousness above 0.5 to the largest float, so someone at 0.6 passes this
// test after the next pass, while someone at 0.5 is left as is and fails.
bool ActiveHumanBehaviour::Capable() const { return PB->IsAlive() && PB->Consciousness >= 1; }
bool ActiveHumanBehaviour::TouchingFloor() const { return PB->IsTouchingFloor(); }

void ActiveHumanBehaviour::Push(const Ref<Rigidbody>& rigidbody, Vec2 force) {
  if (rigidbody) rigidbody->AddForce(force);
}

void ActiveHumanBehaviour::KeepVelocity(const Ref<Rigidbody>& rigidbody, float share) {
  if (rigidbody) rigidbody->SetVelocity(rigidbody->Velocity() * share);
}

void ActiveHumanBehaviour::OnPhysicsStep() {
  if (Berserk || Control) BehaviourStep();
}

void ActiveHumanBehaviour::DropLostLimbs() {
  // Runs backwards so that erasing an entry does not shift the ones still to be checked. Both
  // vectors lose the same index, which keeps limbs and their starting limits paired.
  for (size_t i = limbList.size(); i-- > 0;) {
    if (limbList[i].limb) continue;
    limbList.erase(limbList.begin() + static_cast<std::ptrdiff_t>(i));
    ogLimits.erase(ogLimits.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// One step, in an order that matters: lost limbs go first because later loops dereference the
// rest, balance and weapons are settled before modes are chosen, and Fight follows HoldWeapons
// because it picks its aim by hasMelee and hasGun. Steer comes last and overrides team and auto
// attack.
void ActiveHumanBehaviour::BehaviourStep() {
  // A part that a mod or a tool removed is no longer steered.
  DropLostLimbs();
  if (!head || !body || !uBody) return;
  if (!Hand) Hand = fHand ? fHand : bHand;
  // The counter rises before the test, so the first scan falls on the hundredth step and not on
  // the first.
  if (++fixedTimer % kScanInterval == 0) findFocus();

  // CarryOutFlip starts this count by raising it from zero. While it runs, a Flip asked for by
  // Decide is refused; once it passes 100 it returns to zero, which means no lock.
  if (flipTimer > 0) {
    Flippable = false;
    if (++flipTimer > kFlipLock) {
      Flippable = true;
      flipTimer = 0;
    }
  }

  // Shock is scaled to PL, and PLM is the share of strength left by pain. A ShockLevel of 0.2
  // gives PL 3 and pain 0.05, so PLM takes its ceiling of 0.9; a ShockLevel of 0.5 gives PL 7.5,
  // pain 0.125 and PLM 0.875.
  PL = Clamp(PB->ShockLevel * 15, 1, 999);
  const float pain = PL * 0.25f / 15;
  PLM = pain < 0.1f ? 0.9f : 1 - Min(pain, 1);

  dir = object->LocalScale().x;
  const float tilt = Repeat(body->object->Rotation(), 360);

  // With the negation carried in: it cowers when the threat level is at least 1 but there is no
  // direction to flee in, unless it is already fighting or on auto attack.
  if (!(threatLevel < 1 || threatDir != 0 || aState == aStates::Fighting || Berserk))
    aState = aStates::GroundCower;

  // Balance is lost at once but regained slowly. It takes 101 upright steps in a row to clear
  // offBalance, and a single tilted one starts the count again, so someone wobbling near the limit
  // does not switch modes back and forth.
  if ((tilt > kLeastTilt && tilt < kMostTilt) || !Alive()) {
    offBalance = true;
    up = 0;
  } else if (offBalance && ++up > kStepsToRegainBalance) {
    offBalance = false;
    up = 0;
  }

  if (!Alive()) {
    aState = aStates::Idle;
    lookAt(object->Position());
    RestoreGun();
  }

  if (!TouchingFloor()) {
    ++airTimer;
  } else if (Capable()) {
    // Landing clears the count only for someone capable. Past 35 steps the count makes LimbPass
    // choose the writhing pose.
    airTimer = 0;
    if ((aState == aStates::Fighting || aState == aStates::Idle) && offBalance) Push(head, Up() * 10);
  }

  if (zombieBerserk) Berserk = true;

  HoldWeapons();

  if (aState == aStates::GroundCower) {
    aCower();
  } else if (aState == aStates::Threat && TouchingFloor()) {
    Push(fHand, Up() * 3);
    Push(bHand, Up() * 3);
    Push(uBody, Up() * -3);
  }

  LimbPass();

  if (!mousePos) mousePos = CreateObject("mousePos");
  // Read before the marker moves, because Decide measures the gaze distance from where the pointer
  // was on the previous step.
  const Vec2 previousPointer = mousePos->Position();
  mousePos->SetPosition(Global::main->MousePosition);

  if (focusObject && !Control && !onFire && !Berserk)
    Decide(previousPointer);
  else
    threatFacing = false;

  // Worked out after Decide, so a Flip requested there goes by the earlier value, while Fight and
  // Steer see this one.
  Flippable = Capable() && !offBalance && TouchingFloor() && !Flipping;
  if (closestPerson)
    tooClose = std::abs(object->Position().x - closestPerson->object->Position().x) < kTooClose && !Flipping;

  Fight();
  if (Control) Steer();
}

Ref<PhysicalBehaviour> ActiveHumanBehaviour::Held(const GripBehaviour& grip) {
  return grip.isHolding ? grip.CurrentlyHolding : nullptr;
}

// Hand 0 is the front one and any other number the back one. hasGun and hasMelee store the hand
// plus one so that 0 can mean empty, hence callers subtract one before asking. Null covers both a
// missing limb and a limb without a grip.
Ref<GripBehaviour> ActiveHumanBehaviour::HandGrip(int hand) const {
  const size_t index = hand == 0 ? kFrontHandLimb : kBackHandLimb;
  if (index >= PB->Limbs.size()) return nullptr;
  const Ref<LimbBehaviour> limb = PB->Limbs[index];
  return limb ? limb->GripBehaviour : nullptr;
}

// Refreshes limb state and poses for the mode chosen so far. Although it walks limb by limb, much
// of what it writes belongs to the whole person: consciousness, shock, pose and the zombie flags.
void ActiveHumanBehaviour::LimbPass() {
  // The mean starts from the last one rather than from nothing, which weighs it a little towards the past.
  const float wetness = PB->AverageWetness();
  for (const Limb& each : limbList) {
    LimbBehaviour& limb = *each.limb;
    if (PB->Consciousness > 0.5f) PB->Consciousness = kLargestFloat;
    // lowest() is the most negative float; min() would be the smallest positive one.
    limb.Numbness = std::numeric_limits<float>::lowest();
    BA += limb.CirculationBehaviour->BloodFlow;

    onFire = limb.PhysicalBehaviour->OnFire() || wetness > kPanicWetness || airTimer > kStepsInTheAirToPanic;
    if (onFire) {
      PB->SetPose(PB->LinkedPose(PoseState::WrithingInPain));
      PB->OverridePose(PoseState::WrithingInPain);
    }

    if (limb.IsZombie) {
      isZombie = zombieBerserk = true;
    } else if (zombieBerserk) {
      Berserk = zombieBerserk = false;
    } else {
      isZombie = false;
    }
    // Caps PL as well: 0.54 * 15 is 8.1, so unless shock rises again before the next step, Decide
    // finds PL under its 14.9 mark.
    if (each.Is(kNamedHead)) PB->ShockLevel = Clamp(PB->ShockLevel, 0, kMostShockWhileActing);

    if (aState == aStates::Threat) {
      if (each.Is(kArm)) {
        limb.BaseStrength = limb.BloodMuscleStrengthRatio = kLimpStrength;
        if (limb.Joint) limb.Joint->SetUseLimits(false);
      }
      // incc grows by one radian a call, so the head shakes from side to side: the first call asks
      // for about 2805, the fourth for about -2522.
      if (each.Is(kNamedHead)) limb.InfluenceMotorSpeed(std::sin(++incc) * 3333, 0.1f);
    } else if (aState == aStates::Idle && !onFire) {
      PB->SetPose(PB->LinkedPose(PoseState::Rest));
      PB->OverridePose(PoseState::Rest);
      if (each.Is(kArm | kHand)) limb.InfluenceMotorSpeed(1, 0.5f);
    }
  }
  // As the old mean is part of the sum, 14 limbs with a flow of 1 settle at 14/13, about 1.08. Max
  // keeps an empty list from dividing by zero.
  BA /= Max(1, limbList.size());
}

// Chooses a mode from the threat's direction and level. With a direction set, an unbalanced person
// crawls, cowers or tries to rise, and a standing one flees from levels of 0 and up. Negative
// levels name kinds of threat to face instead. Without a direction it may follow the pointer with
// its gaze.
void ActiveHumanBehaviour::Decide(Vec2 previousPointer) {
  const float rotation = Repeat(focusObject->Rotation(), 360);
  // Near upright counts as facing: 10 and 330 pass, 40 does not, nor does exactly 0.
  threatFacing = (rotation > 0 && rotation < 25) || (rotation > 315 && rotation < 360);
  if (!Capable()) return;

  if (threatDir != 0) {
    if (offBalance) {
      if (threatLevel < 0 || !TouchingFloor()) return;
      // Runs from 0 to 500 and wraps. With PL 3 and good blood flow, counts 401 to 500 try to
      // stand up, and the others crawl or cower.
      groundTimeout = groundTimeout + 1 > kGroundTimeoutCycle ? 0 : groundTimeout + 1;
      if (PL < 5 && groundTimeout > 400 && BA > 0.9f) {
        aState = aStates::Escape;
        Push(uBody, Up() * 17);
      } else if (PL < 14.9f || groundTimeout > 100) {
        // Which way the lower torso lies decides between the two: with its right axis pointing
        // below the horizontal it can crawl, otherwise it cowers where it is.
        if (body->object->Right().y < 0) {
          aState = aStates::GroundEscape;
          aCrawl(static_cast<float>(runDir));
          goalSpeed = Clamp(static_cast<float>(threatLevel), 0, 1.2f);
          setSpeed();
        } else {
          aState = aStates::GroundCower;
        }
      }
      return;
    }

    lookAt(focusObject->Position());
    if (threatLevel >= 0) {
      aState = aStates::Escape;
      runDir = static_cast<int>(threatDir);
      aRun(static_cast<float>(runDir));
      goalSpeed = Clamp(static_cast<float>(threatLevel), 0, 1.2f);
      setSpeed();
      return;
    }
    // Too much shock to take a stand: the mode stays as it was. The bound of 2 is reached at a
    // ShockLevel of about 0.13.
    if (PL >= 2) return;
    std::optional<aStates> next;
    if (threatLevel == EvalThreat::kCreature) next = aStates::Fighting;
    if (threatLevel == EvalThreat::kUnfiredGun) next = threatFacing ? aStates::Threat : aStates::Idle;
    if (threatLevel == EvalThreat::kTool) next = aStates::Idle;
    if (!next) return;
    lookAt(focusObject->Position());
    aState = *next;
    // threatDir is the way to flee, as the escape branch uses it for runDir, so sharing a sign
    // with the body's x scale means having its back to the threat. With both at 1 the threat is on
    // the left and the person turns to it.
    if (Sign(threatDir) == Sign(dir)) Flip();
    return;
  }

  if (Distance(previousPointer, head->object->Position()) < kGazeReach && !offBalance && doEXP) {
    lookAt(mousePos->Position());
    if (Sign(head->object->Position().x - mousePos->Position().x) == Sign(dir)) Flip();
  }
}

// Targets in order of rank: closestSedge, then a living enemy, then none. The idle fallback is
// limited to auto attack and teams, so it does not overwrite a mode that Decide chose for anyone
// else.
void ActiveHumanBehaviour::Fight() {
  if (closestSedge) {
    aAttack(closestSedge->Position());
    return;
  }
  if (closestEnemy && (Berserk || hasTeam) && !Control && closestEnemy->IsAlive()) {
    const bool stabbing = hasMelee > 0 && hasGun < 1 && Melee && PhysicalBehaviour::Of(Melee) &&
                          PhysicalBehaviour::Of(Melee)->Properties->Sharp;
    const std::vector<Ref<LimbBehaviour>>& limbs = closestEnemy->Limbs;
    // A sharp weapon without a gun goes for limb 2, anything else for limb 0. If that limb is
    // gone, this step passes without an attack, and the mode is kept because the return still
    // applies.
    const size_t aim = stabbing ? 2 : 0;
    if (aim < limbs.size() && limbs[aim]) aAttack(limbs[aim]->object->Position());
    return;
  }
  if (Berserk || hasTeam) aState = aStates::Idle;
}

// Player control outranks the rest, so team and auto attack are cleared even for the dead, before
// the test for life.
void ActiveHumanBehaviour::Steer() {
  team = 0;
  Berserk = hasTeam = false;
  if (!Alive()) return;

  attacking = cF;
  if (cA) aRun(-1);
  if (cW && TouchingFloor()) Push(uBody, Up() * 45);
  if (cD) aRun(1);

  const Vec2 pointer = mousePos->Position();
  // Without a gun, or while walking, the key F strikes at the pointer. Standing still with a gun
  // hands the pointer to aAttack on each step, whether or not F is held.
  if (hasGun < 1 || cA || cD) {
    if (cF) {
      const Ref<Rigidbody> striker = hasMelee > 0 && Melee ? Melee->GetComponent<Rigidbody>() : fHand;
      if (striker == fHand) fHand->SetMass(kPunchingHandMass);
      if (striker) {
        // Points from the pointer to the striker, so the negative factor pulls the striker towards
        // the pointer, harder the further away it is. With the striker at x 1 and the pointer at x
        // 3, reach is -2: the striker gets +60 and the upper body -53, which nearly balances the
        // pull.
        const Vec2 reach = striker->Position() - pointer;
        striker->AddForce(reach * -30.f);
        Push(uBody, reach * 26.5f);
      }
      FreeUpperArms();
      // Brakes a moving body during a strike, so a speed of 2 drops to 0.6 in one step.
      if (Length(body->Velocity()) > 1 && TouchingFloor()) {
        KeepVelocity(body, 0.3f);
        KeepVelocity(head, 0.3f);
        KeepVelocity(uBody, 0.3f);
      }
    }
  } else {
    aAttack(pointer);
  }

  if (hasGun > 0 || hasMelee > 0)
    for (const Limb& each : limbList)
      if (each.Is(kHand)) each.limb->Health = kHandHealth;
}

// Lets the upper arms swing past their joint limits for a blow. The Broken flag outlasts the
// strike; CarryOutFlip and CustomHealBones clear it on limbs that have a joint.
void ActiveHumanBehaviour::FreeUpperArms() {
  for (const Limb& each : limbList) {
    if (!each.Is(kUpperArm)) continue;
    if (each.limb->Joint) each.limb->Joint->SetUseLimits(false);
    each.limb->Broken = true;
  }
}

// ---- Held weapons

void ActiveHumanBehaviour::HoldWeapons() {
  // The front hand is looked at first, so when both hands hold weapons of one kind, the back
  // hand's is the one remembered.
  for (int hand = 0; hand < 2; ++hand) {
    const Ref<GripBehaviour> grip = HandGrip(hand);
    if (!grip) {
      hasMelee = hasGun = 0;
      continue;
    }
    const Ref<PhysicalBehaviour> held = Held(*grip);
    if (held) {
      const Ref<GameObject> h = held->object;
      if (hand == 0) Melee = h;
      const Ref<EvalThreat> rating = h->GetComponent<EvalThreat>();
      if (!rating) {
        // The new rating is not read here; the category is looked at from the next step on.
        h->AddComponent<EvalThreat>();
      } else if (rating->cat == "Melee (Category)") {
        Vec2 size;
        if (const Ref<Collider> collider = h->GetComponent<Collider>()) size = collider->WorldBounds().Size();
        const float longest = Max(size.x, size.y);
        // The back hand has no least length.
        const float length =
            hand == 0 ? Clamp(longest, kShortestMelee, kLongestMelee) : Min(longest, kLongestBackHandMelee);
        if (hand == 1) Melee = h;
        hasMelee = hand + 1;
        // 1 for a weapon taller than it is wide in the world, 2 otherwise, a square one included.
        meleeSide = size.y > size.x ? 1 : 2;
        // The bounds above count for sharp weapons only: in the front hand a blade 0.1 long is
        // taken as 0.25, while a blunt thing of that size stays 0.1.
        meleeLength = held->Properties->Sharp ? length : longest;
        if (held->rigidbody) held->rigidbody->SetMass(kHeldMeleeMass);
      } else if (rating->cat == "Firearms (Category)") {
        Hand = hand == 0 ? fHand : bHand;
        Gun = h;
        hasGun = hand + 1;
      }
    }
    // Only a blade is shortened: a sharp thing that is no melee weapon, such as a syringe, would otherwise
    // shorten the reach of the fists by a step at a time until they never struck.
    if (hasMelee > 0 && Melee && PhysicalBehaviour::Of(Melee) &&
        PhysicalBehaviour::Of(Melee)->Properties->Sharp)
      meleeLength -= kSharpMeleeShortening;
  }
  ForgetDroppedWeapons();
}

void ActiveHumanBehaviour::ForgetDroppedWeapons() {
  // Looks through both hands, because a weapon that has changed hands is still held.
  const auto heldByAHand = [this](const Ref<GameObject>& weapon) {
    if (!weapon) return false;
    for (int hand = 0; hand < 2; ++hand)
      if (const Ref<GripBehaviour> grip = HandGrip(hand))
        if (const Ref<PhysicalBehaviour> held = Held(*grip); held && held->object == weapon) return true;
    return false;
  };
  if (!heldByAHand(Melee)) {
    Melee = nullptr;
    hasMelee = 0;
    meleeLength = 0;
  } else if (hasMelee > 0 && !HoldsMeleeWeapon(hasMelee - 1)) {
    // The hand let its blade go for something else, which is remembered but is no melee weapon.
    hasMelee = 0;
    meleeLength = 0;
  }
  if (!heldByAHand(Gun)) {
    // Must precede a change of gun, so that the dropped one gets its own handling back.
    RestoreGun();
    Gun = nullptr;
    hasGun = 0;
  }
}

bool ActiveHumanBehaviour::HoldsMeleeWeapon(int hand) const {
  const Ref<GripBehaviour> grip = HandGrip(hand);
  const Ref<PhysicalBehaviour> held = grip ? Held(*grip) : nullptr;
  // Matching held->object with Melee also proves Melee is not null, which the next line relies on.
  if (!held || held->object != Melee) return false;
  const Ref<EvalThreat> rating = Melee->GetComponent<EvalThreat>();
  return rating && rating->cat == "Melee (Category)";
}

// Goes by aimedGun, not Gun, so a gun that was not aimed is left alone. Clearing it at the end
// makes repeated calls harmless, which matters because BehaviourStep calls this on each step after
// death.
void ActiveHumanBehaviour::RestoreGun() {
  if (!aimedGun) return;
  aimedGun->SetMass(gunMass);
  aimedGun->SetDrag(gunDrag);
  aimedGun->SetGravityScale(gunGravity);
  aimedGun = nullptr;
}

// ---- Turning round

void ActiveHumanBehaviour::Flip() {
  // Merely records the request; OnFrame carries it out. A second request before then is ignored,
  // and the mirrored scale is taken from the scale at this moment.
  if (!Flippable || tooClose || Flipping) return;
  LogInfo("Flip");
  const Vec2 scale = object->LocalScale();
  flipScale = {-scale.x, scale.y};
  Flipping = true;
}

void ActiveHumanBehaviour::OnFrame() {
  // Sampled each frame and kept for the physics steps, where Steer reads it.
  cF = input::Held(Key::F);
  if (Flipping) CarryOutFlip();
}

void ActiveHumanBehaviour::CarryOutFlip() {
  // A frame can come between physics steps, or with neither mode on, so a limb removed since the
  // last step may still be listed.
  DropLostLimbs();
  if (!head) return;
  // True on the first turn alone. Otherwise the eightfold toughness would compound, to 64 times on
  // the second turn.
  const bool first = !std::exchange(flippedOnce, true);
  for (const Limb& each : limbList) {
    LimbBehaviour& limb = *each.limb;
    if (limb.IndexInPerson == kFlipReferenceLimb) {
      moveB = limb.object->Position();
      limb.Broken = false;
    }
    HingeJoint* hinge = limb.Joint.Get();
    if (!hinge) continue;
    if (first) limb.BreakingThreshold *= kFlippedToughness;
    if (each.Is(kNamedTorso | kNamedHead) || limb.object->Name().empty()) continue;
    const JointLimits limits = hinge->Limits();
    // Mirroring an angle changes its sign, so the two ends also swap places to keep min below max:
    // limits of -10 and 95 become -95 and 10. The torso and head were skipped above and keep
    // theirs.
    hinge->SetLimits({-limits.max, -limits.min});
    limb.OriginalJointLimits = {-limb.OriginalJointLimits.y, -limb.OriginalJointLimits.x};
  }

  object->SetLocalScale(flipScale);
  // Read after the scale changes, whereas moveB was read before it. If the reference limb stood at
  // x 5 and the mirrored head lands at x 4.6, the root shifts by 0.4, so the turn happens roughly
  // on the spot. Height is left alone.
  moveA = head->object->Position();
  moveDif = moveB - moveA;
  PB->AngleOffset = -PB->AngleOffset;
  object->SetPosition(object->Position() + Vec2{moveDif.x, 0});

  for (const Limb& each : limbList)
    if (each.limb->Joint) each.limb->Broken = false;

  // What the hands hold is mirrored with them, about the grip, and welded again in its mirrored pose.
  const auto carry = [this](const Ref<GameObject>& weapon, int hand) {
    const Ref<GripBehaviour> grip = hand > 0 ? HandGrip(hand - 1) : nullptr;
    if (!weapon || !grip) return;
    const Vec2 scale = weapon->LocalScale();
    // Together with the negated y scale this mirrors the weapon left to right without turning it
    // upside down: one pointing at 30 degrees now points at 150.
    weapon->SetRotation(180 - weapon->Rotation());
    weapon->SetLocalScale({scale.x, -scale.y});
    const Vec2 held = grip->isHolding ? weapon->TransformPoint(grip->NearestHoldingPos) : weapon->Position();
    // Shifts the weapon until the point that was held lies on the grip again; the scale and
    // rotation must already be final, as they move that point.
    weapon->SetPosition(weapon->Position() + grip->GripPoint() - held);
    const Ref<Rigidbody> rigidbody = weapon->GetComponent<Rigidbody>();
    for (Ref<FixedJoint> weld : grip->object->GetComponents<FixedJoint>()) {
      if (weld->ConnectedBody() != rigidbody) continue;
      weld->SetConnectedBody(nullptr);
      weld->SetConnectedBody(rigidbody);
    }
  };
  carry(Melee, hasMelee);
  carry(Gun, hasGun);

  Flipping = false;
  // Starts the lock that BehaviourStep counts down the steps of.
  ++flipTimer;
}

// Uses the limits recorded by FindLimbs, found by the index shared with limbList. Limbs without a
// joint are passed over, so their zero placeholders are not applied.
void ActiveHumanBehaviour::CustomHealBones() {
  for (size_t i = 0; i < limbList.size(); ++i) {
    LimbBehaviour& limb = *limbList[i].limb;
    if (!limb.Joint) continue;
    limb.Broken = false;
    limb.Joint->SetLimits({ogLimits[i].x, ogLimits[i].y});
  }
}

}  // namespace game
