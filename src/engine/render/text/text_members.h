/*
 * Describes the text and style of a component to the reflection system, so that content can set
 * them by name. `DescribeTextMembers` builds a getter and a setter for each member, and both go
 * through the owner's public methods, so a write from content reaches `OnTextChanged` as one from
 * code does.
 */
#pragma once

#include "engine/reflect/describe.h"
#include "engine/render/text/text_properties.h"

namespace engine {
namespace detail {

/// "text", read with `GetText` and written with `Set`.
template <class Owner, auto Set>
MemberDeclaration DeclareTextMember() {
  return {"text", &TypeOf<std::string>, 0,
          [](const void* owner, void* value) {
            *static_cast<std::string*>(value) = static_cast<const Owner*>(owner)->GetText();
          },
          [](void* owner, const void* value) {
            (static_cast<Owner*>(owner)->*Set)(*static_cast<const std::string*>(value));
          }};
}

// `owner` must have been an `Owner*` before it became a `void*`: the cast back adjusts no address,
// so a pointer to a base such as `TextProperties` could miss the object.
template <class Owner, auto Field>
MemberDeclaration DeclareStyleMember(const char* name) {
  using T = std::remove_cvref_t<decltype(TextStyle().*Field)>;
  return {name, &TypeOf<T>, 0,
          [](const void* owner, void* value) {
            *static_cast<T*>(value) = static_cast<const Owner*>(owner)->Style().*Field;
          },
          [](void* owner, const void* value) {
            static_cast<Owner*>(owner)->Restyle(Field, *static_cast<const T*>(value));
          }};
}

}  // namespace detail

/// Lets templates set "text" and each field of `TextStyle` on a component that has `TextProperties`.
template <class Owner>
void DescribeTextMembers(TypeBuilder<Owner>& type) {
  type.Authored({detail::DeclareTextMember<Owner, &Owner::SetText>()});
// The field's own name becomes the member's name, so renaming a field of `TextStyle` renames it
// for content too.
#define STYLE_MEMBER(name) detail::DeclareStyleMember<Owner, &TextStyle::name>(#name)
  type.Authored({RAGMIRE_EACH(STYLE_MEMBER, fontSize, minFontSize, weight, italic, underline, align,
                              verticalAlign, wrap, overflow, richText, lineSpacing, letterSpacing)});
#undef STYLE_MEMBER
}

}  // namespace engine
