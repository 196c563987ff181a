#pragma once
// The songs of the play list, synthesised from short scores as they play: a song's clip is made
// (AudioClip::Made) a bar at a time as it is read, so a whole song is never held.
#include <memory>

namespace tv {
class AudioClip;

// The song at `index` of Sounds::kSongs, named after its title: taken from the worker making it
// ahead (waiting for it to finish), or from an earlier load while that clip is still held, or
// made at once. Null for an index past the list.
std::shared_ptr<AudioClip> MakeSong(size_t index);

// Starts making the song at `index` on a worker of its own, unless it is being made or still held;
// the next MakeSong of it takes the result (its loudness and bar states, worked out once through
// the song). A song a scene starts with is made so while the scene builds. Songs are pure data: the worker
// touches nothing else, and a worker still running at exit is waited for.
void MakeSongAhead(size_t index);

}  // namespace tv
