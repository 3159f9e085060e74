#include "engine/ui/layout/layout_element.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(LayoutElement) { type.Authored(ACCESSORS(Ignore, MinSize, PreferredSize, MaxSize, Flexible)); }
COMPONENT(SizeFitter) { type.Authored(ACCESSORS(Width, Height)); }

Extent LayoutElement::Apply(Axis axis, Extent content) const {
  if (const float preferred = Along(preferredSize, axis); preferred > 0) content.preferred = preferred;
  if (const float most = Along(maxSize, axis); most > 0) content.preferred = Min(content.preferred, most);
  if (const float share = Along(flexible, axis); share > 0) content.flexible = share;
  content.min = Max(Min(content.min, content.preferred), Along(minSize, axis));
  content.preferred = Max(content.preferred, content.min);
  return content;
}

}  // namespace engine
