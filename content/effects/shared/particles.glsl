// Shared by the shaders that paint a particle with no sprite.

float Life() { return Custom().x; }
float Seed() { return Custom().y; }
float Age() { return Custom().z; }

const float kArtPixelsPerUnit = 35.0;

// From -1 to 1 across the particle, in steps of the items' pixels, so that it belongs with them.
vec2 ArtPosition() {
  vec2 world = WorldPosition(), quad = QuadPosition();
  vec2 toCentre = (floor(world * kArtPixelsPerUnit) + 0.5) / kArtPixelsPerUnit - world;
  mat2 worldToQuad = mat2(dFdx(quad), dFdy(quad)) * inverse(mat2(dFdx(world), dFdy(world)));
  return (quad + worldToQuad * toCentre) * 2.0 - 1.0;
}
