/*
 * Lists the enumerators of the text style enums for reflection, in their declared order.
 */
#include "engine/render/text/text_style.h"

#include "engine/reflect/describe.h"

namespace engine {

ENUM(FontWeight, Regular, Medium, SemiBold, Bold);
ENUM(TextAlign, Left, Center, Right);
ENUM(TextVerticalAlign, Top, Middle, Bottom);
ENUM(TextOverflow, Spill, Ellipsis);

}  // namespace engine
