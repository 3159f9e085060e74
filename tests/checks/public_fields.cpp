/*
 * Finds public data members by cutting source text into tokens and walking them, with no grammar
 * behind it. Split drops comments, directives and attributes; FindPublicFields looks for class
 * heads with a base; CollectFields follows the access labels in the body while TakeMember eats one
 * declaration after another. Tokens are views into the caller's text, so that text must outlive
 * them; the results are copied into strings.
 */
#include "checks/public_fields.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace {

using Token = std::string_view;
using Tokens = std::span<const Token>;

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsOneOf(Token token, std::initializer_list<Token> choices) {
  return std::find(choices.begin(), choices.end(), token) != choices.end();
}

/// The length of the comment, directive, literal, word or sign that `text` starts with.
std::size_t TokenLength(std::string_view text) {
  // Signs are taken one character at a time, so the >> of nested templates closes two angles. The
  // result is at least 1, which keeps Split moving; the text must not be empty.
  std::size_t end = 1;
  if (text.starts_with("/*")) {
    end = text.find("*/") + 2;
  } else if (text.starts_with("R\"(")) {
    end = text.find(")\"") + 2;
  } else if (text.starts_with("[[")) {
    end = text.find("]]") + 2;
  } else if (text.starts_with("::")) {
    end = 2;
  } else if (text.starts_with("//") || IsOneOf(text.substr(0, 1), {"#", "\"", "'"})) {
    // A backslash hides the character after it, so an escaped quote does not end a string and a
    // continued directive runs on.
    const char last = text[0] == '"' || text[0] == '\'' ? text[0] : '\n';
    while (end < text.size() && text[end] != last) end += text[end] == '\\' ? 2 : 1;
    ++end;
  } else if (IsWordCharacter(text[0])) {
    // Otherwise the mark in 1'000 would start a character literal.
    const bool number = std::isdigit(text[0]);
    while (end < text.size() && (IsWordCharacter(text[end]) || (number && text[end] == '\''))) ++end;
  }
  return std::min(end, text.size());
}

std::vector<Token> Split(std::string_view source) {
  std::vector<Token> tokens;
  while (!source.empty()) {
    const Token token = source.substr(0, TokenLength(source));
    source.remove_prefix(token.size());
    const bool ignored = std::isspace(static_cast<unsigned char>(token[0])) ||
                         IsOneOf(token.substr(0, 2), {"//", "/*", "[["}) || token[0] == '#';
    if (!ignored) tokens.push_back(token);
  }
  return tokens;
}

/// The index after the token at `index`; for an opening bracket, after the one that closes it.
std::size_t Skip(Tokens tokens, std::size_t index) {
  int depth = 0;
  do {
    depth += IsOneOf(tokens[index], {"(", "[", "{"}) - IsOneOf(tokens[index], {")", "]", "}"});
  } while (++index < tokens.size() && depth > 0);
  return index;
}

/// Takes one member's declaration off the front of `body`, and gives the fields it declares.
std::vector<Token> TakeMember(Tokens& body) {
  std::vector<Token> names;
  bool isField = true;
  bool inInitialiser = false;
  int angles = 0;
  std::size_t index = 0;
  for (bool ended = false; index < body.size() && !ended; index = Skip(body, index)) {
    const Token token = body[index];
    // Inside an initialiser < may be a comparison, as in y = 1 < 2.
    if (!inInitialiser) angles += (token == "<") - (token == ">");
    if (angles == 0 && !inInitialiser) {
      if (IsOneOf(token,
                  {"(", "operator", "static", "using", "friend", "template", "enum", "struct", "class"})) {
        isField = false;
      }
      // A type and a name must come first. The test for ':' keeps the width in "bits : 2 = 0" from
      // passing as a name.
      const bool endsName = index >= 2 && IsOneOf(token, {";", ",", "=", "{", "[", ":"});
      if (isField && endsName && IsWordCharacter(body[index - 1][0]) && body[index - 2] != "const" &&
          body[index - 2] != ":") {
        names.push_back(body[index - 1]);
      }
    }
    if (token == "=") inInitialiser = true;
    // A comma starts another declarator only if a name and then =, ; or { follow.
    if (token == "," && index + 2 < body.size() && IsOneOf(body[index + 2], {"=", ";", "{"}))
      inInitialiser = false;
    // A function body, enum or nested type ends at its brace; a semicolon left behind is taken as
    // an empty member next time.
    ended = token == ";" || (token == "{" && !isField);
  }
  body = body.subspan(index);
  return isField ? names : std::vector<Token>();
}

void CollectFields(Token className, bool isPublic, Tokens body, std::vector<PublicField>& fields) {
  while (body.size() >= 2) {
    if (IsOneOf(body[0], {"public", "protected", "private"})) {
      isPublic = body[0] == "public";
      body = body.subspan(2);
      continue;
    }
    for (const Token name : TakeMember(body)) {
      if (isPublic) fields.push_back({std::string(className), std::string(name)});
    }
  }
}

}  // namespace

std::vector<PublicField> FindPublicFields(std::string_view source) {
  const std::vector<Token> tokens = Split(source);
  std::vector<PublicField> fields;
  for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
    const bool derives = tokens[i + 2] == ":" || (tokens[i + 2] == "final" && tokens[i + 3] == ":");
    if (!IsOneOf(tokens[i], {"class", "struct"}) || !derives || (i > 0 && tokens[i - 1] == "enum")) continue;
    const std::size_t open = std::find(tokens.begin() + i, tokens.end(), "{") - tokens.begin();
    if (open == tokens.size()) break;
    // Skip gives the index after the closing brace: with open at 5 and Skip at 10, the body is the
    // 3 tokens from 6 to 8.
    const Tokens body = Tokens(tokens).subspan(open + 1, Skip(tokens, open) - open - 2);
    CollectFields(tokens[i + 1], tokens[i] == "struct", body, fields);
  }
  return fields;
}
