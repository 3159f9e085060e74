/*
 * Describes the settings for content, and keeps each ScreenEffect in the Stage's list from
 * OnEnable until OnDisable.
 */
#include "engine/render/post_processing.h"

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/render/stage.h"

namespace engine {

ENUM(Tonemapper, Neutral, Aces);
COMPONENT(PostProcessing) {
  type.Authored(FIELDS(bloom, fastBloom, bloomThreshold, bloomIntensity, bloomSpread, exposure, tonemapper,
                       antiAliasing, renderScale));
}

ENUM(EffectStage, BeforeTonemapping, AfterTonemapping);
COMPONENT(ScreenEffect) { type.Authored(FIELDS(material, values, weight, stage, order)); }

// Effects stand in the list in the order of enabling; `stage` and `order` play no part here.
void ScreenEffect::OnEnable() { Service<Stage>().effects.push_back(this); }

void ScreenEffect::OnDisable() { std::erase(Service<Stage>().effects, this); }

}  // namespace engine
