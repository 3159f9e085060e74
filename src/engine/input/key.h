#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

// The numbers are stored in bindings and contraptions: never change one. Keys that have an ASCII code use it.
// clang-format off
#define ENGINE_KEYS(X) \
  X(None, 0) X(Backspace, 8) X(Tab, 9) X(Enter, 13) X(Escape, 27) X(Space, 32) X(Apostrophe, 39) \
  X(Comma, 44) X(Minus, 45) X(Period, 46) X(Slash, 47) X(Digit0, 48) X(Digit1, 49) X(Digit2, 50) \
  X(Digit3, 51) X(Digit4, 52) X(Digit5, 53) X(Digit6, 54) X(Digit7, 55) X(Digit8, 56) X(Digit9, 57) \
  X(Semicolon, 59) X(Equals, 61) X(LeftBracket, 91) X(Backslash, 92) X(RightBracket, 93) X(Backtick, 96) \
  X(A, 97) X(B, 98) X(C, 99) X(D, 100) X(E, 101) X(F, 102) X(G, 103) X(H, 104) X(I, 105) X(J, 106) \
  X(K, 107) X(L, 108) X(M, 109) X(N, 110) X(O, 111) X(P, 112) X(Q, 113) X(R, 114) X(S, 115) X(T, 116) \
  X(U, 117) X(V, 118) X(W, 119) X(X, 120) X(Y, 121) X(Z, 122) X(Delete, 127) X(Insert, 128) X(Home, 129) \
  X(End, 130) X(PageUp, 131) X(PageDown, 132) X(Left, 133) X(Right, 134) X(Up, 135) X(Down, 136) \
  X(F1, 137) X(F2, 138) X(F3, 139) X(F4, 140) X(F5, 141) X(F6, 142) X(F7, 143) X(F8, 144) X(F9, 145) \
  X(F10, 146) X(F11, 147) X(F12, 148) X(Numpad0, 149) X(Numpad1, 150) X(Numpad2, 151) X(Numpad3, 152) \
  X(Numpad4, 153) X(Numpad5, 154) X(Numpad6, 155) X(Numpad7, 156) X(Numpad8, 157) X(Numpad9, 158) \
  X(NumpadPeriod, 159) X(NumpadDivide, 160) X(NumpadMultiply, 161) X(NumpadMinus, 162) X(NumpadPlus, 163) \
  X(NumpadEnter, 164) X(CapsLock, 165) X(NumLock, 166) X(ScrollLock, 167) X(PrintScreen, 168) \
  X(Pause, 169) X(Menu, 170) X(LeftShift, 171) X(RightShift, 172) X(LeftControl, 173) \
  X(RightControl, 174) X(LeftAlt, 175) X(RightAlt, 176) X(LeftSuper, 177) X(RightSuper, 178) \
  X(MouseLeft, 323) X(MouseRight, 324) X(MouseMiddle, 325) X(MouseBack, 326) X(MouseForward, 327)
// clang-format on

/// A key or a mouse button.
enum class Key : int {
#define X(name, code) name = code,
  ENGINE_KEYS(X)
#undef X
};

/// Every key but None, in the order of their numbers.
std::span<const Key> AllKeys();
/// The enumerator's name, such as "LeftShift"; empty for a number that is no key.
std::string_view KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace engine
