#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

using MessageId = uint16_t;

/// The payload of a message that carries nothing.
struct NoPayload {};

namespace detail {

MessageId InternMessage(std::string_view name);

template <class P = NoPayload>
struct MessageWith {
  using Payload = P;
};

}  // namespace detail

template <class Message>
inline const MessageId kMessageId = detail::InternMessage(Message::kName);

/// A quick test of which messages an object might answer: it can say yes wrongly, never no.
class MessageFilter {
 public:
  bool MayHave(MessageId id) const { return words[id / 64 % kWords] >> (id % 64) & 1; }
  void Add(MessageId id) { words[id / 64 % kWords] |= uint64_t{1} << (id % 64); }
  void Add(const MessageFilter& other) {
    for (int i = 0; i < kWords; ++i) words[i] |= other.words[i];
  }

 private:
  static constexpr int kWords = 2;
  uint64_t words[kWords] = {};
};

}  // namespace engine

/// Declares a message, inside a `namespace msg`: `MESSAGE(Slice);` or `MESSAGE(Use, ActivationPropagation);`.
/// The payload need only be declared.
#define MESSAGE(Name, ...)                                   \
  struct Name : ::engine::detail::MessageWith<__VA_ARGS__> { \
    static constexpr std::string_view kName = #Name;         \
  }
