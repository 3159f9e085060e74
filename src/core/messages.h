#pragma once

// Every message that objects of different kinds send one another. Mods use the same ones.

#include <vector>

#include "core/prelude.h"

namespace game {

class ActivationPropagation;
class GripBehaviour;
class ImmobilityFieldBehaviour;
class ObjectPoolBehaviour;
class RaygunBehaviour;
class WireBehaviour;
struct DecalInstruction;
struct LaserArgs;
struct Penetration;
struct Shot;
struct Stabbing;

namespace msg {

// Activation

MESSAGE(Use, ActivationPropagation);
/// Once per cycle of the continuous-activation clock, for as long as the object is held active.
MESSAGE(UseContinuous, ActivationPropagation);
/// From a source to its own object, whose wires pass them on as the two above.
MESSAGE(IsolatedActivation, ActivationPropagation);
MESSAGE(IsolatedContinuousActivation, ActivationPropagation);
/// Whether the player steers this vehicle or drone.
MESSAGE(Control, bool);

// Damage

MESSAGE(Shot, game::Shot);
MESSAGE(ExitShot, game::Shot);
MESSAGE(StunImpact, game::Shot);
/// Carries the velocity of the impact.
MESSAGE(Break, Vec2);
/// Carries the fragment's force.
MESSAGE(OnFragmentHit, float);
MESSAGE(Damage, float);
MESSAGE(AddPain, float);
MESSAGE(Slice);
MESSAGE(OnLasered, LaserArgs);
MESSAGE(OnEMPHit);
/// Carries the place in the world.
MESSAGE(Shocked, Vec2);
/// Carries the magnitude of the impact.
MESSAGE(WaterImpact, float);
MESSAGE(Decal, DecalInstruction);
/// Carries the impact effect that a shot has just made.
MESSAGE(OnImpactCreated, Ref<GameObject>);
MESSAGE(Repair);
MESSAGE(ActOnDamage);
MESSAGE(FuelTankRupture);
MESSAGE(Raygunned, Ref<RaygunBehaviour>);
MESSAGE(OnImmobilityCapture, Ref<ImmobilityFieldBehaviour>);
MESSAGE(OnImmobilityRelease, Ref<ImmobilityFieldBehaviour>);

// Stabbing: the first two go to the victim, the others to the blade

MESSAGE(Stabbed, Stabbing);
MESSAGE(Unstabbed, Stabbing);
MESSAGE(Lodged, Stabbing);
MESSAGE(Dislodged, Penetration);

// What the player and other objects do to an object

MESSAGE(OnUserDelete);
MESSAGE(OnUserFreeze);
MESSAGE(OnUserUnfreeze);
MESSAGE(OnMakeWeightless);
MESSAGE(OnMakeWeightful);
MESSAGE(OnGripped, Ref<GripBehaviour>);
MESSAGE(OnDrop, Ref<GripBehaviour>);
MESSAGE(OnCableConnect, Ref<WireBehaviour>);
MESSAGE(OnCableDisconnect, Ref<WireBehaviour>);

// Snapshots and pools

MESSAGE(OnBeforeSerialise);
/// Carries the roots of all that was rebuilt together.
MESSAGE(OnAfterDeserialise, std::vector<Ref<GameObject>>);
/// A new instance hears only the first, a reused one both.
MESSAGE(OnPoolableInitialised, Ref<ObjectPoolBehaviour>);
MESSAGE(OnPoolableReinitialised, Ref<ObjectPoolBehaviour>);

// Menus and the map editor

MESSAGE(OnPageSelected);
MESSAGE(OnSelect);
MESSAGE(OnDeselect);

}  // namespace msg

/// Logs an error unless the object, or with `orBelow` anything below it, answers the message.
void ExpectReceiver(const GameObject& target, MessageId message, bool orBelow);

/// `Send` and `Broadcast` for a message that somebody ought to answer: an error is logged if nobody does.
template <class Message>
void SendRequired(Ref<GameObject> target, const typename Message::Payload& payload = NoPayload{}) {
  ExpectReceiver(*target, kMessageId<Message>, false);
  target->Send<Message>(payload);
}
template <class Message>
void BroadcastRequired(Ref<GameObject> target, const typename Message::Payload& payload = NoPayload{}) {
  ExpectReceiver(*target, kMessageId<Message>, true);
  target->Broadcast<Message>(payload);
}

}  // namespace game
