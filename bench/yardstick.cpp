/*
 * Builds a bare Box2D world of jointed box ragdolls on a wide floor. The constructor places the
 * people, and AddPerson makes their bodies and collects the hinges in the list that RewriteMotors
 * later walks.
 */
#include "yardstick.h"

b2Vec2 Yardstick::Place(int person, bool pile) {
  const int row = person / 20;
  // In a heap, person 45 is in row 2, column 5, at (3.14, 4.6); each row is shifted by .07 against
  // the one below.
  return pile ? b2Vec2((person % 20) * .6f + row * .07f, row * 2.3f) : b2Vec2(person * 3.f, 0);
}

Yardstick::Yardstick(int people, bool pile) {
  b2BodyDef groundDef;
  groundDef.position = {0, -1};
  b2PolygonShape ground;
  ground.SetAsBox(5000, 1);
  world.CreateBody(&groundDef)->CreateFixture(&ground, 0)->SetFriction(kGroundFriction);
  for (int i = 0; i < people; ++i) AddPerson(Place(i, pile), i);
}

void Yardstick::AddPerson(b2Vec2 at, int index) {
  std::vector<b2Body*> bodies;
  for (const Limb& limb : kLimbs) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at + b2Vec2(limb.x, limb.y);
    def.allowSleep = false;
    b2PolygonShape box;
    box.SetAsBox(limb.w / 2, limb.h / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = kDensity;
    fixture.friction = kFriction;
    // A shared negative group stops one person's limbs from colliding with each other. Counting
    // starts at -1 because group 0 means no group.
    fixture.filter.groupIndex = static_cast<int16>(-1 - index);
    bodies.push_back(world.CreateBody(&def));
    bodies.back()->CreateFixture(&fixture);
    if (limb.parent < 0) continue;
    b2RevoluteJointDef hinge;
    // A parent must come before its children in kLimbs, as its body is looked up here.
    hinge.Initialize(bodies[limb.parent], bodies.back(), at + b2Vec2(0, limb.jointY));
    hinge.enableLimit = hinge.enableMotor = true;
    hinge.lowerAngle = -kLimitRadians;
    hinge.upperAngle = kLimitRadians;
    hinge.maxMotorTorque = kMotorTorque;
    joints.push_back(static_cast<b2RevoluteJoint*>(world.CreateJoint(&hinge)));
  }
}

void Yardstick::RewriteMotors() {
  // The negative gain drives each hinge back to its starting pose: at 0.4 radians the speed
  // becomes -2. It holds until the next call.
  for (b2RevoluteJoint* joint : joints) joint->SetMotorSpeed(kMotorGain * joint->GetJointAngle());
}
