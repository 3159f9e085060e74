/*
 * Drives the looks of burning things. Foliage copies its body's burn progress into a shader value
 * before drawing and switches its object off near the end. Burnable sprites check their material
 * once on creation, and fire meshes hand their vertex lists to a child's mesh in every frame.
 */
#include "world/environment/burn_looks.h"

#include <cmath>

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/shapes/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "state/optout.h"

namespace game {
namespace {

constexpr float kLeastVisibleChange = 0.01f;
/// From here on, the leaves are gone.
constexpr float kBurntAway = 0.95f;
constexpr std::string_view kBurnableMaterial = "BurnableSpriteShader";

}  // namespace

// ---- Foliage

COMPONENT(FoliageBehaviour) {
  type.Authored(FIELDS(ShaderPropertyName, Renderer, SyncWithParentPhysicalBehaviour));
  type.Saved(FIELDS(BurnProgress));
  type.Runtime(FIELDS(phys));
}

void FoliageBehaviour::OnCreate() {
  if (!Renderer) Renderer = object->GetComponent<SpriteRenderer>();
  property = Symbol(ShaderPropertyName);
  if (SyncWithParentPhysicalBehaviour) phys = object->GetComponentInParent<PhysicalBehaviour>();
}

// Goes past the threshold in `SetBurnProgress`, so the starting progress reaches the shader
// however small it is.
void FoliageBehaviour::OnFirstFrame() { Apply(BurnProgress); }

void FoliageBehaviour::OnBeforeDraw() {
  if (SyncWithParentPhysicalBehaviour && phys) SetBurnProgress(phys->BurnProgress);
}

void FoliageBehaviour::SetBurnProgress(float value) {
  if (std::abs(value - BurnProgress) >= kLeastVisibleChange) Apply(value);
}

void FoliageBehaviour::Apply(float value) {
  BurnProgress = value;
  if (Renderer) Renderer->values.SetFloat(property, value);
  // One way: a lower value later does not switch the object on again.
  if (value >= kBurntAway) object->SetActive(false);
}

// ---- Burnable sprites

COMPONENT(BurnableSpriteBehaviour) {}

void BurnableSpriteBehaviour::OnCreate() {
  phys = object->GetComponent<PhysicalBehaviour>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  const Material* material = spriteRenderer ? spriteRenderer->material.Get() : nullptr;
  // A missing renderer or material gives the same warning as a wrong name.
  if (!material || material->name != kBurnableMaterial)
    LogWarning("Incorrect material set on {}", object->Name());
}

// ---- Fire meshes

COMPONENT(FireMeshBehaviour) { type.Authored(FIELDS(Wind, NoiseIntensity, NoiseFrequency)); }

void FireMeshBehaviour::OnCreate() {
  child = CreateObject("fire_renderer", object);
  child->AddComponent<Optout>();
  meshRenderer = child->AddComponent<MeshRenderer>();
  mesh = Asset<Mesh>(std::make_shared<Mesh>());
  meshRenderer->mesh = mesh;
}

void FireMeshBehaviour::OnFrame() {
  mesh->vertices = vertices;
  mesh->colors = colours;
  mesh->triangles = indices;
}

void FireMeshBehaviour::AddTriangle(Vec2, Vec2, Vec2) {}

void FireMeshBehaviour::OnDestroy() {
  // The child may already be gone when its parent is torn down.
  if (child) Destroy(child);
  mesh = nullptr;
}

}  // namespace game
