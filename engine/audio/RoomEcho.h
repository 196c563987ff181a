#pragma once
// The audio system's reverb: one EFX effect slot holding a parking-garage reverb, that voices
// send to while a room is active. Inert when the device has no EFX.
namespace tv {

class RoomEcho {
public:
    // On the current OpenAL context of `device` (an ALCdevice).
    explicit RoomEcho(void* device);
    ~RoomEcho();
    RoomEcho(const RoomEcho&) = delete;
    RoomEcho& operator=(const RoomEcho&) = delete;

    bool available() const { return slot_ != 0; }
    unsigned slot() const { return slot_; }

private:
    unsigned effect_ = 0, slot_ = 0;
    void (*deleteEffects_)(int, const unsigned*) = nullptr;
    void (*deleteSlots_)(int, const unsigned*) = nullptr;
};

}  // namespace tv
