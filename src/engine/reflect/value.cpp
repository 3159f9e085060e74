/*
 * Each box is raw heap storage for one value, sized, built, copied and destroyed through its
 * type's description.
 */
#include "engine/reflect/value.h"

#include <cstring>
#include <stdexcept>

#include "engine/reflect/type.h"

namespace engine {

Value::Value(const TypeInfo& boxed) {
  if (!boxed.IsValue()) throw std::logic_error("A value of a type that is not registered cannot be boxed");
  type = &boxed;
  data = ::operator new(boxed.size);
  if (boxed.construct)
    boxed.construct(data);
  else
    std::memset(data, 0, boxed.size);
}

// The box is complete before the copy starts, so the destructor still frees it if Copy throws.
Value::Value(const TypeInfo& boxed, const void* source) : Value(boxed) { boxed.Copy(data, source); }
Value::Value(const Value& other) : Value(other ? Value(*other.type, other.data) : Value()) {}

Value::~Value() {
  if (type && type->destruct) type->destruct(data);
  ::operator delete(data);
}

}  // namespace engine
