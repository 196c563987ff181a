/*
 * Builds one reverb effect, loads it into an effect slot and hands out the slot's id for voices to
 * send to. The constructor either finishes completely or leaves slot_ at 0, which is how
 * available() reports failure. Its OpenAL context must be current both here and in the destructor.
 */
#include "engine/audio/RoomEcho.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <utility>

namespace tv {

namespace {
template <class F>
F Proc(const char* name) {
    // Null when OpenAL does not know the name; the constructor checks them all before the first
    // call.
    return reinterpret_cast<F>(alGetProcAddress(name));
}
}  // namespace

RoomEcho::RoomEcho(void* device) {
    if (!alcIsExtensionPresent(static_cast<ALCdevice*>(device), "ALC_EXT_EFX")) return;
    auto genEffects = Proc<LPALGENEFFECTS>("alGenEffects");
    auto effecti = Proc<LPALEFFECTI>("alEffecti");
    auto effectf = Proc<LPALEFFECTF>("alEffectf");
    auto genSlots = Proc<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
    auto sloti = Proc<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti");
    deleteEffects_ = Proc<LPALDELETEEFFECTS>("alDeleteEffects");
    deleteSlots_ = Proc<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots");
    if (!genEffects || !effecti || !effectf || !genSlots || !sloti || !deleteEffects_ || !deleteSlots_)
        return;

    // Clears old errors, so the single check at the end covers just the calls made here.
    alGetError();
    genEffects(1, &effect_);
    effecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    const EFXEAXREVERBPROPERTIES r = EFX_REVERB_PRESET_PARKINGLOT;
    const std::pair<ALenum, float> params[] = {
        {AL_REVERB_DENSITY, r.flDensity},
        {AL_REVERB_DIFFUSION, r.flDiffusion},
        {AL_REVERB_GAIN, r.flGain},
        {AL_REVERB_GAINHF, r.flGainHF},
        {AL_REVERB_DECAY_TIME, r.flDecayTime},
        {AL_REVERB_DECAY_HFRATIO, r.flDecayHFRatio},
        {AL_REVERB_REFLECTIONS_GAIN, r.flReflectionsGain},
        {AL_REVERB_REFLECTIONS_DELAY, r.flReflectionsDelay},
        {AL_REVERB_LATE_REVERB_GAIN, r.flLateReverbGain},
        {AL_REVERB_LATE_REVERB_DELAY, r.flLateReverbDelay},
        {AL_REVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF},
        {AL_REVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor},
    };
    for (auto [param, value] : params) effectf(effect_, param, value);
    effecti(effect_, AL_REVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
    genSlots(1, &slot_);
    // Attaching loads the effect's settings into the slot as they are now; later changes to the
    // effect would not be heard, so all parameters are set before.
    sloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
    if (alGetError() != AL_NO_ERROR) {
        if (slot_) deleteSlots_(1, &slot_);
        if (effect_) deleteEffects_(1, &effect_);
        // Zero ids make the destructor skip what was already deleted.
        slot_ = effect_ = 0;
    }
}

RoomEcho::~RoomEcho() {
    if (slot_) deleteSlots_(1, &slot_);
    if (effect_) deleteEffects_(1, &effect_);
}

}  // namespace tv
