#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/affine.h"
#include "engine/math/curve.h"
#include "engine/render/particles/float_range.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/message.h"

namespace engine {

class Sprite;
class SpriteRenderer;

namespace msg {
/// To the system's object, for each particle that strikes a collider.
MESSAGE(ParticleCollision);
/// To the system's object, with `StopAction::Report`.
MESSAGE(ParticlesStopped);
}  // namespace msg

/// Emits, moves and draws particles; docs/effects.md is the guide to authoring one.
///
/// A system that has nothing to do is neither ticked nor drawn, and a looping one holds no particles
/// while it is far from every view. Disabling it or its object clears and stops it.
class ParticleSystem : public Renderer {
 public:
  enum class Shape : uint8_t { Disc, Ring, Line, Box, Sprite, SpriteOutline };
  /// What `direction` is counted from: the object's x axis, the world's, or the way out of the shape.
  enum class Aim : uint8_t { Local, World, Outward };
  /// What a particle of the parent object's system must do to set off this one.
  enum class Trigger : uint8_t { None, Birth, Flight, Collision, Death };
  enum class StopAction : uint8_t { None, Report, Deactivate, Destroy };

  /// What one particle gets in place of the system's own start values. All in the world.
  struct Overrides {
    std::optional<Vec2> position = {};
    std::optional<float> size = {};
    std::optional<Color> color = {};
    std::optional<float> rotation = {};
  };

  /// In the world, or with `localSpace` in the object's space.
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    Color color;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    float seed = 0;  // 0..1
  };

  // Playing
  bool playOnEnable = true;  // a child does so only if the system on its parent does
  bool loop = false;
  float delay = 0;     // seconds
  float duration = 0;  // seconds of emission; with `loop`, the time between bursts
  float simulationSpeed = 1;
  bool realTime = false;
  StopAction stopAction = StopAction::None;  // once it and all below it have run out

  // Emission
  FloatRange burst;        // a fraction is a chance
  float burstPerArea = 0;  // more of them for each square unit of the sprite emitted from
  int maxParticles = 500;
  Trigger trigger = Trigger::None;  // read when the system is created

  // Where particles start
  Shape shape = Shape::Disc;
  float radius = 0;  // half the length of a line
  Vec2 box{1, 1};
  Aim aim = Aim::Local;
  float direction = 0;      // degrees
  float spread = 360;       // degrees, from edge to edge
  bool localSpace = false;  // particles move, turn and scale with the object
  bool scaled = true;       // the object's scale applies to size and speed as well as to the shape

  // Start values
  FloatRange lifetime = 1;
  FloatRange speed;
  FloatRange size = 0.1f;  // width
  FloatRange rotation;     // degrees
  FloatRange spin;         // degrees per second
  Color color = colors::kWhite;
  Gradient palette;           // a random point of it multiplies the colour
  Asset<Sprite> colorSource;  // and so does a random pixel of this
  float inheritVelocity = 0;  // share of that of the object, or of the triggering particle
  bool inheritSize = false;   // multiplied by that of the triggering particle
  bool inheritColor = false;

  // Motion
  float gravity = 0;  // share of the world's
  Vec2 acceleration;
  float drag = 0;            // per second
  float noise = 0;           // units per second of swirling
  float noiseFrequency = 1;  // swirls per unit
  float wind = 0;            // share of the push of the scene's wind zones
  Ref<GameObject> target;    // particles are drawn to it, and arrive as they die
  bool collides = false;
  LayerMask collidesWith{Layer::Objects, Layer::Bounds};
  float bounce = 0.3f;
  float friction = 0.3f;  // share of the speed along the surface that a collision takes
  float lifeLoss = 0;     // share of the lifetime that a collision takes

  // Looks
  std::vector<Asset<Sprite>> sprites;  // one at random; none shows the material's texture
  bool animated = false;               // the sprites in turn, over a particle's life
  Vec2 pivot{0.5f, 0.5f};              // 0..1, when there is no sprite to bring its own
  float brightness = 1;
  float aspect = 1;   // multiplies the height
  float stretch = 0;  // above 0: lies along its path, longer by the way of that many seconds
  Curve sizeOverLife;
  Gradient colorOverLife;

  /// Particles per second.
  float Rate() const { return rate; }
  void SetRate(float perSecond);
  /// Particles per unit that the object moves.
  float RatePerDistance() const { return ratePerDistance; }
  void SetRatePerDistance(float perUnit);
  /// Off silences the rates and the burst, while the system plays on and `Emit` still works.
  bool EmissionEnabled() const { return emissionEnabled; }
  void SetEmissionEnabled(bool on);

  /// Makes the shape the opaque pixels of whatever `renderer` shows, unless it is their outline
  /// already. Systems below that have a sprite shape use the same renderer.
  void EmitFrom(Ref<SpriteRenderer> renderer);

  // `Play`, `Stop`, `Clear` and `IsAlive` include the systems on the active objects below.

  /// Starts from the beginning, except that a loop which is playing just goes on. Particles appear at
  /// the end of the frame, so the object can still be placed and the start values set.
  void Play();
  /// Ends the emission. Particles live out their time.
  void Stop();
  /// Removes the particles.
  void Clear();
  /// At once, whether playing or not.
  void Emit(int count);
  void Emit(const Overrides& overrides);

  /// From `Play` until `Stop`, or until the last particle of a system that does not loop is gone.
  bool IsPlaying() const { return playing; }
  /// Playing, and not yet past its duration.
  bool IsEmitting() const { return playing && (loop || !burstDone || clock < duration); }
  /// Playing or holding particles.
  bool IsAlive() const;
  std::span<const Particle> Particles() const { return particles; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  /// Past this many particles in all systems together, new ones are born only by chance, so that a scene
  /// full of effects thins them out rather than slowing down.
  static constexpr int kParticleBudget = 20000;
  /// Of all systems, as they were when they last moved, in the frame before this one.
  static int LiveParticles();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAfterFrame() override;
  Bounds WorldBounds() const override;
  void Draw(DrawList& list, const View& view) override;

 private:
  /// What differs between the ways in which a particle comes about.
  struct Birth {
    Vec2 offset{};          // of the shape from where the object is now
    Vec2 sourceVelocity{};  // in the world
    float headStart = 0;    // seconds
    float sizeFactor = 1;
    Color tint = colors::kWhite;
    Overrides overrides = {};
  };
  struct ShapePoint {
    Vec2 position;  // in the world
    Vec2 outward;
  };

  template <class Action>
  void ForTree(const Action& action);
  void Start();
  void Wake();
  void Sleep();
  void RunStopAction();
  bool HasWork() const;
  bool IsFarFromView() const;
  void CatchUp();
  void Advance(float seconds);

  // particle_emission.cpp
  void RunEmission(float seconds);
  void EmitBurst(const Birth& birth);
  void Spawn(const Birth& birth);
  ShapePoint PickShapePoint() const;
  void SetOff(Trigger event, const Particle& particle, float seconds = 0);

  // particle_motion.cpp
  static void CountLive(size_t count);
  /// Of a particle that falls due being born.
  static float BirthChance();
  void MoveParticles(float seconds);
  void Collide(Particle& particle, Vec2 from);
  void Enclose(const Particle& particle, bool first);
  Affine ToWorld() const;

  float rate = 0;
  float ratePerDistance = 0;
  bool emissionEnabled = true;
  Ref<SpriteRenderer> spriteSource;

  std::vector<Particle> particles;
  std::vector<Ref<ParticleSystem>> followers;  // the children with a trigger
  Bounds extent;                               // of the particles' centres, in their space
  float largestSize = 0;
  std::optional<Vec2> lastPosition;
  float clock = 0;  // seconds into the cycle; negative during the delay
  float owed = 0;   // the fraction of a particle that the rates have earned
  float unseenTime = 0;
  int unreportedCollisions = 0;
  bool playing = false;
  bool burstDone = false;
  bool stopActionDue = false;
  bool awake = false;
};

}  // namespace engine
