#pragma once

#include <limits>
#include <unordered_set>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EvalThreat;
class GripBehaviour;
class LimbBehaviour;
class PersonBehaviour;
class PhysicalBehaviour;

/// Lets a human or an android act by itself. "Auto Attack" has it hunt the nearest enemy and fight it with
/// its fists or what its hands hold; "Control Living" lets the player steer it and strike at the pointer with
/// "f". Without either it does nothing. It expects the limb layout of the game's humans and androids.
class ActiveHumanBehaviour : public Component {
 public:
  enum class aStates { Idle, Interest, Threat, Escape, GroundEscape, GroundCower, Fighting };

  /// The push on the gun hand while aiming.
  float armAimStrength = 0.05f;
  /// The head and the lower torso, found on the first frame.
  Ref<Rigidbody> head;
  Ref<Rigidbody> body;
  /// +1 right, -1 left, 0 none.
  int runDir = 1;
  /// Turns the head towards what it looks at.
  bool doEXP = false;
  bool Berserk = false;
  bool hasTeam = false;
  /// Read by the scans of others.
  bool attacking = false;
  /// The pointer's x when the team was formed, which all its members share; 0 for none.
  float team = 0;
  bool isZombie = false;
  bool Control = false;
  // Walking left, walking right, jumping.
  bool cA = false;
  bool cD = false;
  bool cW = false;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// Turns the person round on the next frame, if it can.
  void Flip();
  void stopControl() { Control = false; }
  /// Mends every bone and gives each joint back the limits that it started with.
  void CustomHealBones();
  static bool CompThreat(const EvalThreat& a, const EvalThreat& b);

  aStates State() const { return aState; }
  Ref<GameObject> FocusObject() const { return focusObject; }
  Ref<PersonBehaviour> ClosestEnemy() const { return closestEnemy; }
  int ThreatLevel() const { return threatLevel; }
  int HeldGunHand() const { return hasGun; }
  int HeldMeleeHand() const { return hasMelee; }
  float MeleeLength() const { return meleeLength; }
  float RunSpeed() const { return runSpeed; }
  bool IsFlipping() const { return Flipping; }

  // ---- Movements (active_human_moves.cpp)

  /// Turns the head towards a point.
  void lookAt(Vec2 point);
  void aCower();
  /// +1 right, -1 left.
  void aRun(float direction);
  /// Eases the running speed towards the goal.
  void setSpeed();
  void aCrawl(float direction);
  /// Closes in on a point and strikes at it, or aims and fires at it.
  void aAttack(Vec2 target);

  float goalSpeed = 0;

 private:
  // What each limb is, found once by name.
  enum Role : uint16_t {
    kFrontArm = 1 << 0,
    kBackArm = 1 << 1,
    kFrontHand = 1 << 2,
    kBackHand = 1 << 3,
    kFoot = 1 << 4,
    kNamedHead = 1 << 5,
    kNamedTorso = 1 << 6,  // "MiddleBody", "UpperBody" or "LowerBody"
    kNamedMiddle = 1 << 7,
    kNamedLower = 1 << 8,
    kUpperArm = 1 << 9,  // "UpperArm" or "UpperArmFront"
    kArm = kFrontArm | kBackArm,
    kHand = kFrontHand | kBackHand,
  };
  struct Limb {
    Ref<LimbBehaviour> limb;
    uint16_t roles = 0;
    bool Is(uint16_t role) const { return (roles & role) != 0; }
  };

  void FindLimbs();
  void AddContextMenuButtons();
  void DropLostLimbs();
  void BehaviourStep();
  void HoldWeapons();
  void ForgetDroppedWeapons();
  bool HoldsMeleeWeapon(int hand) const;
  void RestoreGun();
  void LimbPass();
  void Decide(Vec2 previousPointer);
  void Fight();
  void Steer();
  void CarryOutFlip();

  // The scan (active_human_scan.cpp)
  void findFocus();
  bool IsEnemy(const PersonBehaviour& other) const;

  // Movements and attack
  void MakeTurningHead(const LimbBehaviour& headLimb);
  void ShowRealHead(bool show);
  void ToRest(bool unlessOffBalance);
  void ToWalking();
  void ArmsStrong();
  void FreeUpperArms();
  void PrepareSwing();
  void Aim(Vec2 target);
  void Swing(Vec2 target, float reach, float distance);

  bool Alive() const;
  bool Capable() const;
  bool TouchingFloor() const;
  Vec2 Up() const { return object->Up(); }
  Vec2 Right() const { return object->Right(); }
  static void Push(const Ref<Rigidbody>& rigidbody, Vec2 force);
  static void KeepVelocity(const Ref<Rigidbody>& rigidbody, float share);
  Ref<GripBehaviour> HandGrip(int hand) const;
  /// What a hand holds, or none.
  static Ref<PhysicalBehaviour> Held(const GripBehaviour& grip);

  Ref<Rigidbody> uBody, fFoot, bFoot, fArm, bArm, fHand, bHand;
  Ref<GameObject> brain;
  Ref<PersonBehaviour> PB;
  std::vector<Limb> limbList;
  /// Each jointed limb's hinge limits as they started.
  std::vector<Vec2> ogLimits;

  aStates aState = aStates::Idle;
  float runSpeed = 0;
  float dir = 1;
  int up = 0;
  int threatLevel = 0;
  float threatDir = 0;
  bool offBalance = false;
  float PL = 1;
  float PLM = 0.9f;
  float BA = 0;
  Ref<GameObject> focusObject;
  Ref<GameObject> mousePos;
  int groundTimeout = 0;
  Vec2 flipScale{1, 1};
  bool Flipping = false;
  bool Flippable = false;
  /// The first turn also makes bones and joints harder to break, once for good.
  bool flippedOnce = false;
  int flipTimer = 0;
  bool threatFacing = false;
  float incc = 0;
  bool tooClose = false;
  int fixedTimer = 0;
  Ref<PersonBehaviour> closestEnemy;
  Ref<PersonBehaviour> closestPerson;
  Ref<GameObject> closestSedge;
  Ref<Rigidbody> Hand;
  int hasMelee = 0;
  int hasGun = 0;
  float meleeLength = 0;
  int meleeSide = 1;
  Ref<GameObject> Melee;
  Ref<GameObject> Gun;
  /// What the gun weighed, how it dragged and how gravity held it before it was first aimed.
  Ref<Rigidbody> aimedGun;
  float gunMass = 0;
  float gunDrag = 0;
  float gunGravity = 1;
  bool zombieBerserk = false;
  bool onFire = false;
  bool cF = false;
  int airTimer = 0;
  Vec2 moveA, moveB, moveDif;
  /// Everything that the scan has seen, so as to rate it only once.
  std::unordered_set<Ref<GameObject>> GOs;
  std::vector<Ref<EvalThreat>> ETs;

  // The attack
  int swingTimer = 0;
  float drawTime = 0;
  float swingStrength = 0;
  bool shootOnce = false;
  int shooting = -100;
  /// The direction that the log last heard of, so that running says so once.
  float loggedRunDirection = 0;

  // The turning head
  bool fakeHeadExists = false;
  Ref<GameObject> fakeHead;
  Ref<GameObject> fakeHeadS;
  Ref<SpriteRenderer> SR, SR2, SR3, SR4, newSR;
};

}  // namespace game
