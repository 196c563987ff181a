#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
// Nothing when the text is not valid Base64 (wrong characters, length or padding).
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace tv::Base64
