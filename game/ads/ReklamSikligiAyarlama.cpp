#include "game/ads/ReklamSikligiAyarlama.h"

#include "engine/core/Log.h"
#include "engine/platform/WebClient.h"
#include "game/ads/OyunlarFile.h"

ReklamSikligiAyarlama::ReklamSikligiAyarlama() = default;
ReklamSikligiAyarlama::~ReklamSikligiAyarlama() = default;

void ReklamSikligiAyarlama::DeriveVideoOnOff() {
    if (ReklamSikligi == 1) VideoOnOff = false;
    if (ReklamSikligi >= 2 && ReklamSikligi <= 4) VideoOnOff = true;
}

void ReklamSikligiAyarlama::Awake() {
    download_ = oyunlar::Download(oyunlar::Address(), oyunlar::kMaxFileBytes);
    DeriveVideoOnOff();
}

void ReklamSikligiAyarlama::Update() {
    if (download_ && download_->done()) {
        const auto& result = download_->result();
        if (result.ok) {
            isInternet = true;
        } else {
            ReklamSikligi = 3;
            tv::Log::Warn("Ad settings {}: {}; the ad frequency stays at 3", download_->url(), result.error);
        }
        if (isInternet) {
            const std::string_view text(reinterpret_cast<const char*>(result.body.data()),
                                        result.body.size());
            const oyunlar::Level read = oyunlar::ReadLevel(text);
            if (read.level)
                ReklamSikligi = *read.level;
            else
                tv::Log::Warn("Ad settings {}: {}; the ad frequency stays at {}", download_->url(),
                              read.problem, static_cast<int32_t>(ReklamSikligi));
            DeriveVideoOnOff();
            isInternet = false;
        }
        download_.reset();
    }
}

void ReklamSikligiAyarlama::VisitFields(tv::FieldVisitor& v) const {
    v.Field("ReklamSikligi", static_cast<int>(ReklamSikligi.get()));
    v.Field("VideoOnOff", VideoOnOff.get());
    v.Field("isInternet", isInternet);
}
