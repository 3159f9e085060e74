/*
 * Logs an error when a message that needs an answer would find no receiver on its target or, if
 * asked, below it.
 */
#include "core/messages.h"

#include "engine/reflect/type.h"

namespace game {

void ExpectReceiver(const GameObject& target, MessageId message, bool orBelow) {
  if (target.Receives(message)) return;
  if (orBelow)
    for (Ref<GameObject> below : target.Subtree())
      if (below->Receives(message)) return;
  LogError("{} has no receiver for {}", target.Path(), MessageName(message));
}

}  // namespace game
