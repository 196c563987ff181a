#pragma once
// UTF-8 text as code points, for drawing, character limits and deleting the last character.
#include <string>
#include <string_view>

namespace tv {

// The code point at `i` (advancing `i` past it); a malformed byte reads as U+FFFD and is skipped.
char32_t NextCodePoint(std::string_view s, size_t& i);
size_t CodePointCount(std::string_view s);
// The first `count` code points of `s`.
std::string_view FirstCodePoints(std::string_view s, size_t count);
// `s` without its last code point.
std::string_view DropLastCodePoint(std::string_view s);

}  // namespace tv
