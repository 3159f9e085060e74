#pragma once

namespace engine {

class Rigidbody;

/// By how many degrees the body turned in the last step. Contacts are reported after the step that solved
/// them, so this includes whatever the impact did.
float TurnInLastStep(Rigidbody& rigidbody);

}  // namespace engine
