/*
 * Turns live particles into quads for a draw list, and works out the box that they may cover. Both
 * methods scale by the size curve, the aspect and the sprites' proportions, so a change to how
 * Draw sizes a quad has to be matched in WorldBounds.
 */
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite.h"

namespace engine {

Bounds ParticleSystem::WorldBounds() const {
  // No curve means full size, as in Draw.
  float growth = sizeOverLife.keys.empty() ? 1 : 0;
  for (const Curve::Key& key : sizeOverLife.keys) growth = Max(growth, key.value);
  float tallest = 1;
  for (const Asset<Sprite>& sprite : sprites)
    if (sprite) tallest = Max(tallest, sprite->rect.w / sprite->rect.z);
  // A largest size of 2, a growth of 1.5, an aspect of 1 and a sprite twice as tall as wide widen
  // the box by 6.
  return ToWorld().Box(extent.Grown(largestSize * growth * Max(1, aspect * tallest)));
}

void ParticleSystem::Draw(DrawList& list, const View&) {
  const Affine toWorld = ToWorld();
  const Color gain{brightness, brightness, brightness};
  const int frames = static_cast<int>(sprites.size());
  const Texture* texture = nullptr;
  list.SetBrush(material.Get(), texture, &values);

  for (const Particle& particle : particles) {
    const float life = Min(particle.age / particle.lifetime, 1);
    const float width = particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(life));
    Vec2 extents{width, width * aspect};
    Vec2 anchor = pivot;

    Quad quad;
    quad.color = particle.color * colorOverLife.Evaluate(life) * gain;
    quad.custom = {life, particle.seed, particle.age, width};
    // At the end of life the product equals the number of frames, hence the limit: with 4 frames,
    // 0.6 gives frame 2, and 1 gives 3 rather than 4.
    const int frame = Min(ToInt((animated ? life : particle.seed) * static_cast<float>(frames)), frames - 1);
    if (const Sprite* sprite = frames > 0 ? sprites[frame].Get() : nullptr) {
      // The brush changes only with the texture, so sprites from one sheet share it.
      if (sprite->texture.Get() != texture)
        list.SetBrush(material.Get(), texture = sprite->texture.Get(), &values);
      quad.uv = sprite->Uv();
      extents.y *= sprite->rect.w / sprite->rect.z;
      anchor = sprite->pivot;
    }

    Vec2 axis = kRight;
    Vec2 centre = particle.position;
    const float pace = stretch > 0 ? Length(particle.velocity) : 0;
    if (pace > 0) {
      // The tail trails the particle, and never reaches back beyond where it started.
      const float tail = pace * Min(stretch, particle.age);
      axis = particle.velocity / pace;
      extents.x += tail;
      // Keeps the front edge in place, so that the added length all lies behind: with a width of
      // 1, a tail of 2 and the anchor in the middle, the quad runs from 2.5 behind the particle to
      // 0.5 ahead.
      centre -= axis * tail * (1 - anchor.x);
    } else if (particle.rotation != 0) {
      axis = FromAngle(particle.rotation);
    }

    quad.right = toWorld.Vector(axis * extents.x);
    quad.up = toWorld.Vector(Perpendicular(axis) * extents.y);
    quad.origin = toWorld.Point(centre) - quad.right * anchor.x - quad.up * anchor.y;
    list.Add(quad);
  }
}

}  // namespace engine
