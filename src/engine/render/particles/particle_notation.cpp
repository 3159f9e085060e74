/*
 * Tells the engine's reflection which settings of a particle system can be authored, what can be
 * read while it runs and what can be called. A FloatRange is read and written by functions of its
 * own, so that content can give a single number where no spread is wanted.
 */
#include <nlohmann/json.hpp>

#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr int kAfterGameCode = 100;

// Takes 3 as well as [1, 3]. Anything else, such as a list of three, throws before the range is
// touched.
bool ReadRange(const Json& json, FloatRange& range) {
  if (json.is_number())
    range = json.get<float>();
  else if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number())
    range = {json[0].get<float>(), json[1].get<float>()};
  else
    throw ContentError("expected a number or [lower, upper]");
  return true;
}

// The result is a pair even when both ends are equal, as in [3, 3], and ReadRange accepts that
// form.
void WriteRange(const FloatRange& range, Json& json) { json = Json::array({range.Lower(), range.Upper()}); }

using ParticleShape = ParticleSystem::Shape;
using ParticleAim = ParticleSystem::Aim;
using ParticleTrigger = ParticleSystem::Trigger;
using ParticleStopAction = ParticleSystem::StopAction;

}  // namespace

STRUCT(FloatRange) {
  type.Saved(FIELDS(min, max, scale));
  type.ReadsWith<ReadRange>();
  type.WritesWith<WriteRange>();
}

ENUM(ParticleShape, Disc, Ring, Line, Box, Sprite, SpriteOutline);
ENUM(ParticleAim, Local, World, Outward);
ENUM(ParticleTrigger, None, Birth, Flight, Collision, Death);
ENUM(ParticleStopAction, None, Report, Deactivate, Destroy);

COMPONENT(ParticleSystem) {
  type.Order(kAfterGameCode);
  type.Authored(FIELDS(playOnEnable, loop, delay, duration, simulationSpeed, realTime, stopAction));
  type.Authored(FIELDS(burst, burstPerArea, maxParticles, trigger));
  // These go through their setters, which wake a sleeping system that now has work; writing the
  // bare fields would leave it asleep.
  type.Authored(ACCESSORS(Rate, RatePerDistance, EmissionEnabled));
  type.Authored(FIELDS(shape, radius, box, aim, direction, spread, localSpace, scaled));
  type.Authored(FIELDS(lifetime, speed, size, rotation, spin, color, palette, colorSource));
  type.Authored(FIELDS(inheritVelocity, inheritSize, inheritColor));
  type.Authored(FIELDS(gravity, acceleration, drag, noise, noiseFrequency, wind, target));
  type.Authored(FIELDS(collides, collidesWith, bounce, friction, lifeLoss));
  type.Authored(FIELDS(sprites, animated, pivot, brightness, aspect, stretch, sizeOverLife, colorOverLife));
  type.Runtime(GETTERS(IsPlaying, IsEmitting, ParticleCount));
  type.Operations(METHODS(Play, Stop, Clear));
}

}  // namespace engine
