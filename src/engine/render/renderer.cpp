/*
 * Keeps a renderer on the Stage just while it is enabled and not empty. OnEnable, OnDisable and
 * SetEmpty all go through SetOnStage, which acts only on a change, so repeated calls never add or
 * remove it twice.
 */
#include "engine/render/renderer.h"

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/stage.h"
#include "engine/scene/game_object.h"

namespace engine {

COMPONENT(Renderer) { type.Authored(FIELDS(material, values, masked)); }

const Material* Renderer::DrawnMaterial() const { return material.Get(); }

void Renderer::OnEnable() { SetOnStage(!empty); }

void Renderer::OnDisable() { SetOnStage(false); }

void Renderer::OnLayerChanged() { layer = object->GetLayer(); }

void Renderer::SetEmpty(bool isEmpty) {
  empty = isEmpty;
  SetOnStage(!empty && IsActiveAndEnabled());
}

void Renderer::SetOnStage(bool on) {
  if (on == (stageIndex != kOffStage)) return;
  if (on) {
    // Read before Add, so that the stage finds the object's present layer.
    layer = object->GetLayer();
    Service<Stage>().Add(*this);
  } else {
    Service<Stage>().Remove(*this);
  }
}

}  // namespace engine
