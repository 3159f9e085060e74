/*
 * Keeps a count for each body and switches its type only as the count leaves or returns to zero.
 */
#include "core/freeze_stack.h"

#include <unordered_map>

#include "engine/physics/rigidbody.h"

namespace game::FreezeStackController {
namespace {

struct Requests : std::unordered_map<Ref<Rigidbody>, int> {};

}  // namespace

void RequestFreeze(Ref<Rigidbody> body) {
  if (body && ++Service<Requests>()[body] == 1) body->SetType(BodyType::Static);
}

void RequestUnfreeze(Ref<Rigidbody> body) {
  Requests& requests = Service<Requests>();
  const auto entry = requests.find(body);
  // After two requests, the first release stops here with 1 left and the second goes on. A release
  // without a request changes nothing.
  if (entry == requests.end() || --entry->second > 0) return;
  // Erased even if the body is gone, so that no dead entries pile up.
  requests.erase(entry);
  if (body) body->SetType(BodyType::Dynamic);
}

void Clear() { Service<Requests>().clear(); }

}  // namespace game::FreezeStackController
