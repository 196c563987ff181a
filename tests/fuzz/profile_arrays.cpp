// The profile's typed arrays: Base64 text of a typed byte block, as a damaged or edited store
// may hold it. Decoding never crashes, and encoding round-trips.
#include "engine/core/Base64.h"
#include "game/profile/Profile.h"
#include "tests/fuzz/FuzzApp.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::fuzz::TheApp();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Text that decodes stands for one block: the block's own encoding decodes to it again.
    if (auto bytes = tv::Base64::Decode(text);
        bytes && tv::Base64::Decode(tv::Base64::Encode(*bytes)) != bytes)
        std::abort();
    const std::span<const uint8_t> raw(data, size);
    if (tv::Base64::Decode(tv::Base64::Encode(raw)) != std::vector<uint8_t>(raw.begin(), raw.end()))
        std::abort();
    Profile::SetString("FuzzArray", text);
    const auto ints = Profile::GetIntArray("FuzzArray");
    const auto bools = Profile::GetBoolArray("FuzzArray");
    if (!ints.empty() && Profile::GetIntArray("FuzzArray") != ints) std::abort();
    Profile::SetString("FuzzArray", Profile::EncodeBoolArray(bools));
    if (Profile::GetBoolArray("FuzzArray") != bools) std::abort();
    return 0;
}
