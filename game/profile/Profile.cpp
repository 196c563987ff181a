/*
 * Passes typed reads and writes to the settings store and packs arrays into Base64 text. AddInt
 * writes through SetInt, which is where a currency write gets its transaction; SetBool goes to the
 * store directly. The array encoders put a type byte first, and the getters check it and the
 * block's size before reading values, giving an empty vector when a check fails.
 */
#include "game/profile/Profile.h"

#include "engine/app/App.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {
// Array type codes of the encoding; this game stores only these two.
constexpr uint8_t kIntArray = 1;
constexpr uint8_t kBoolArray = 2;

// Shifting the unsigned value puts the low byte first whatever the machine's byte order: 258
// becomes 2, 1, 0, 0.
void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
// The caller must have checked that four bytes exist from `at` on.
int32_t GetInt32(const std::vector<uint8_t>& in, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{in[at + i]} << (8 * i);
    return static_cast<int32_t>(u);
}
void LogCorrupt(std::string_view key) { tv::Log::Error("Corrupt preference file for {}", key); }
}  // namespace

tv::SettingsStore& Profile::Store() { return tv::App::Current()->settings(); }

Profile::Transaction::Transaction() : tv::SettingsStore::Transaction(Store()) {}

int Profile::GetInt(std::string_view key) { return Store().GetInt(key); }
void Profile::SetInt(std::string_view key, int value) {
    // A currency write is a transaction of its own (or joins the one open), for the full sync.
    std::optional<Transaction> durable;
    // Lives until the function returns, so the write below falls inside it; for other keys it
    // stays empty.
    if (key == ProfileKeys::Money || key == ProfileKeys::PMoney) durable.emplace();
    Store().SetInt(key, value);
}
int Profile::AddInt(std::string_view key, int step) {
    using Limits = std::numeric_limits<int32_t>;
    // Added in 64 bits because 2147483647 + 1 would overflow an int before the clamp could act.
    const int64_t sum = int64_t{GetInt(key)} + step;
    const int v = static_cast<int>(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
    SetInt(key, v);
    return v;
}
float Profile::GetFloat(std::string_view key) { return Store().GetFloat(key); }
void Profile::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string Profile::GetString(std::string_view key) { return Store().GetString(key); }
void Profile::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Profile::GetBool(std::string_view key) { return Store().GetInt(key) == 1; }
bool Profile::SetBool(std::string_view key, bool value) { return Store().SetInt(key, value ? 1 : 0); }

std::string Profile::EncodeIntArray(const std::vector<int32_t>& values) {
    // The braces make one element holding the type code, not a vector of that length.
    std::vector<uint8_t> block{kIntArray};
    for (int32_t v : values) PutInt32(block, v);
    return tv::Base64::Encode(block);
}

std::string Profile::EncodeBoolArray(const std::vector<bool>& values) {
    std::vector<uint8_t> block{kBoolArray};
    PutInt32(block, static_cast<int32_t>(values.size()));
    // Five header bytes, then one bit per value, rounded up to whole bytes: 10 values take 2
    // bytes, 7 in all, and value 9 is bit 1 of block[6].
    block.resize(5 + (values.size() + 7) / 8, 0);
    for (size_t k = 0; k < values.size(); ++k)
        if (values[k]) block[5 + k / 8] |= static_cast<uint8_t>(1u << (k % 8));
    return tv::Base64::Encode(block);
}

bool Profile::SetIntArray(std::string_view key, const std::vector<int32_t>& values) {
    return Store().SetString(key, EncodeIntArray(values));
}

bool Profile::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    return Store().SetString(key, EncodeBoolArray(values));
}

std::vector<int32_t> Profile::GetIntArray(std::string_view key) {
    if (!Store().HasKey(key)) return {};
    const auto block = tv::Base64::Decode(Store().GetString(key));
    // A type byte and four bytes per value: 9 bytes hold two values, and a lone type byte is a
    // valid empty array.
    if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
        LogCorrupt(key);
        return {};
    }
    if ((*block)[0] != kIntArray) {
        tv::Log::Error("{} is not a Int32 array", key);
        return {};
    }
    std::vector<int32_t> out;
    for (size_t at = 1; at < block->size(); at += 4) out.push_back(GetInt32(*block, at));
    return out;
}

std::vector<bool> Profile::GetBoolArray(std::string_view key) {
    if (!Store().HasKey(key)) return {};
    const auto block = tv::Base64::Decode(Store().GetString(key));
    // The type byte and the count take five bytes, which GetInt32 at offset 1 relies on; an array
    // of no values is exactly that long.
    if (!block || block->size() <= 4) {
        LogCorrupt(key);
        return {};
    }
    if ((*block)[0] != kBoolArray) {
        tv::Log::Error("{} is not a boolean array", key);
        return {};
    }
    const int32_t count = GetInt32(*block, 1);
    // A count the bytes can't hold would read past the block: treat it as corrupt.
    if (count < 0 || static_cast<size_t>(count) > (block->size() - 5) * 8) {
        LogCorrupt(key);
        return {};
    }
    std::vector<bool> out(static_cast<size_t>(count));
    // Stops at the count, so the spare bits of the last byte are ignored.
    for (int32_t k = 0; k < count; ++k) out[k] = ((*block)[5 + k / 8] >> (k % 8)) & 1;
    return out;
}
