/*
 * Keeps enabled reverbs in one shared list, so that when the latest is disabled or destroyed, the
 * one before it becomes active again.
 */
#include "engine/audio/AudioReverb.h"

#include <algorithm>
#include <vector>

namespace tv {

namespace {
std::vector<AudioReverb*> rooms;  // in the order they were enabled
}

AudioReverb::~AudioReverb() { std::erase(rooms, this); }
AudioReverb* AudioReverb::active() { return rooms.empty() ? nullptr : rooms.back(); }
void AudioReverb::OnEnable() { rooms.push_back(this); }
void AudioReverb::OnDisable() { std::erase(rooms, this); }

}  // namespace tv
