/*
 * Decodes UTF-8 one code point at a time; counting and cutting from the front both step with
 * NextCodePoint, so they agree on what malformed bytes count as.
 */
#include "engine/ui/Utf8.h"

namespace tv {

// `i` must be below s.size(), since the lead byte is read unchecked. Each call advances `i` by at
// least one, so loops over it end.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    constexpr char32_t kBad = 0xFFFD;
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return kBad;
    }
    // i + extra is the index of the sequence's last byte. A three-byte lead at 0 in a two-byte
    // string gives 2 >= 2, so only the lead is skipped.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return kBad;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return kBad;
        }
        cp = (cp << 6) | (b(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the two-byte minimum 0x80, and read as one U+FFFD with
    // both bytes consumed.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kBad;
    return cp;
}

size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) NextCodePoint(s, i);
    return n;
}

std::string_view FirstCodePoints(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < s.size(); ++n) NextCodePoint(s, i);
    return s.substr(0, i);
}

// Steps back three bytes at most, the longest run of continuation bytes in a sequence.
std::string_view DropLastCodePoint(std::string_view s) {
    if (s.empty()) return s;
    size_t i = s.size() - 1;
    // Step back over continuation bytes to the lead byte.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && s.size() - i < 4) --i;
    return s.substr(0, i);
}

}  // namespace tv
