#pragma once
// The songs of the play list, synthesised from short scores.
#include <memory>

namespace tv {
class AudioClip;

// The song at `index` of Sounds::kSongs, named after its title.
std::shared_ptr<AudioClip> MakeSong(size_t index);

}  // namespace tv
