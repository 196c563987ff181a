/*
 * Fetches the remote settings file and turns it into the program-wide ad level and the gold video
 * switch. Awake starts the download, and Update polls it and handles the result once. A failed
 * download sets the level to 3, while a file that cannot be read leaves the level as it was.
 */
#include "game/ads/ReklamSikligiAyarlama.h"

#include "engine/core/Log.h"
#include "engine/platform/WebClient.h"
#include "game/ads/OyunlarFile.h"

// Defined here, where WebClient is a complete type, as the unique_ptr member needs that to delete
// it.
ReklamSikligiAyarlama::ReklamSikligiAyarlama() = default;
ReklamSikligiAyarlama::~ReklamSikligiAyarlama() = default;

void ReklamSikligiAyarlama::DeriveVideoOnOff() {
    if (ReklamSikligi == 1) VideoOnOff = false;
    if (ReklamSikligi >= 2 && ReklamSikligi <= 4) VideoOnOff = true;
}

void ReklamSikligiAyarlama::Awake() {
    download_ = oyunlar::Download(oyunlar::Address(), oyunlar::kMaxFileBytes);
    // Matches the switch to the level already held, so it is usable while the download runs.
    DeriveVideoOnOff();
}

void ReklamSikligiAyarlama::Update() {
    if (!download_ || !download_->done()) return;
    const auto& result = download_->result();
    isInternet = result.ok;
    if (!isInternet) {
        ReklamSikligi = 3;
        tv::Log::Warn("Ad settings {}: {}; the ad frequency is 3", download_->url(), result.error);
    } else {
        // This only views the bytes held by the download, so it must be read before the reset
        // below.
        const std::string_view text(reinterpret_cast<const char*>(result.body.data()), result.body.size());
        const oyunlar::Level read = oyunlar::ReadLevel(text);
        if (read.level)
            ReklamSikligi = *read.level;
        else
            tv::Log::Warn("Ad settings {}: {}; the ad frequency stays at {}", download_->url(), read.problem,
                          static_cast<int32_t>(ReklamSikligi));
        isInternet = false;
    }
    // The gold video follows the level, also when a failed download has put it back to 3.
    DeriveVideoOnOff();
    // Dropping the client ends the polling: later updates return at the first check, and
    // downloading() turns false.
    download_.reset();
}

void ReklamSikligiAyarlama::VisitFields(tv::FieldVisitor& v) const {
    v.Field("ReklamSikligi", static_cast<int>(ReklamSikligi.get()));
    v.Field("VideoOnOff", VideoOnOff.get());
    v.Field("isInternet", isInternet);
    v.Field("downloading", downloading());
}
