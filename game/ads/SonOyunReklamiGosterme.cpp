/*
 * Fetches a remote settings file, then the icon it names, and reveals a promotion button once that
 * icon is decoded. Awake starts the first download; Update then polls file_, icon_ and decoding_
 * without blocking, and each finished stage starts the next. A failure at any stage ends the chain
 * and leaves the button untouched. The addresses stored by ReadFile are used later by ButonOpen
 * and OpenURL.
 */
#include "game/ads/SonOyunReklamiGosterme.h"

#include "engine/core/Log.h"
#include "engine/platform/WebClient.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/ads/HouseAds.h"
#include "game/ads/OyunlarFile.h"
#include "game/menu/Menu.h"
#include "game/menu/OpenBrowser.h"

#include <algorithm>
#include <chrono>
#include <string_view>

// Constructor and destructor are defined here because the header only forward-declares
// tv::WebClient, and unique_ptr needs the complete type to delete it.
SonOyunReklamiGosterme::SonOyunReklamiGosterme() = default;
SonOyunReklamiGosterme::~SonOyunReklamiGosterme() = default;

void SonOyunReklamiGosterme::Awake() {
    file_ = oyunlar::Download(oyunlar::Address(), oyunlar::kMaxFileBytes);
}

void SonOyunReklamiGosterme::Update() {
    if (file_ && file_->done()) {
        // A failed download only leaves the button hidden; the frequency component reports it.
        isInternet = file_->result().ok;
        if (isInternet) ReadFile(file_->result().body);
        isInternet = false;
        file_.reset();
    }
    if (icon_ && icon_->done()) {
        // The task captures its own copy of the PNG bytes, so icon_ can be reset below while the
        // worker is still reading them. It touches no member; its result comes back only through
        // the future.
        if (icon_->result().ok)
            decoding_ = std::async(std::launch::async, [png = icon_->result().body] {
                Decoded d;
                d.first = DecodeIcon(png, d.second);
                return d;
            });
        else
            tv::Log::Warn("Latest game icon {}: {}", icon_->url(), icon_->result().error);
        icon_.reset();
    }
    // valid() must come first, since waiting on a future without a task is undefined. The zero
    // wait only polls, and get() empties the future, so TakeIcon runs once per decoded icon.
    if (decoding_.valid() && decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeIcon(decoding_.get());
}

void SonOyunReklamiGosterme::ReadFile(const std::vector<uint8_t>& body) {
    const oyunlar::LatestGame latest =
        oyunlar::ReadLatestGame({reinterpret_cast<const char*>(body.data()), body.size()});
    // Returning here leaves icon_ unset, so Update finds nothing further to do.
    if (!latest.problem.empty()) {
        tv::Log::Warn("Latest game in {}: {}", oyunlar::Address(), latest.problem);
        return;
    }
    IconAdres = latest.icon;
    OyunAdres = latest.store;
    icon_ = oyunlar::Download(IconAdres, oyunlar::kMaxIconBytes);
}

std::shared_ptr<tv::Texture> SonOyunReklamiGosterme::DecodeIcon(const std::vector<uint8_t>& png,
                                                                std::string& problem) {
    // The size from the PNG header, before anything is decoded: signature, IHDR length and type,
    // then width and height, big-endian.
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover all that is read below: 8 of signature, 4 of length, 4 of type, 4 of width
    // and 4 of height, at offsets 0 to 23.
    if (png.size() < 24 || !std::equal(kSignature, kSignature + 8, png.begin())) {
        problem = "not a PNG image";
        return nullptr;
    }
    // The bytes 00 00 02 00 give 2 << 8 = 512. Each shifted byte is widened to unsigned first,
    // because a plain byte becomes a signed int and a high one would overflow it at << 24.
    const auto be32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    const uint32_t width = be32(16), height = be32(20);
    // A side of 512 passes and 513 is refused, which keeps a small file that declares a huge image
    // from being unpacked.
    if (width == 0 || height == 0 || width > kMaxIconSide || height > kMaxIconSide) {
        problem = "the image is " + std::to_string(width) + "x" + std::to_string(height) + ", more than " +
                  std::to_string(kMaxIconSide) + " on a side";
        return nullptr;
    }
    auto texture = std::make_shared<tv::Texture>(1, 1);
    // The size is tested again after decoding, so the limit holds for the texture itself and not
    // just for what the header declared.
    if (!texture->LoadImage(png) || texture->width() > kMaxIconSide || texture->height() > kMaxIconSide) {
        problem = "the PNG image could not be read";
        return nullptr;
    }
    return texture;
}

void SonOyunReklamiGosterme::TakeIcon(Decoded decoded) {
    if (!decoded.first) {
        tv::Log::Warn("Latest game icon {}: {}", IconAdres, decoded.second);
        return;
    }
    IconResim = std::move(decoded.first);
    if (ReklamImage_Obj) {
        ReklamImage_Obj->sprite.texture = IconResim;
        ReklamImage_Obj->sprite.pivot = {0.5f, 0.5f};
    }
    ButonOpen();
}

void SonOyunReklamiGosterme::ButonOpen() {
    tv::GameObject* canvas = tv::GameObject::Find("Canvas");
    Menu* menu = canvas ? canvas->GetComponent<Menu>() : nullptr;
    // Needs a "Canvas" object carrying a Menu, whose oyunURL stands for this game. If that equals
    // the downloaded store address, neither the button nor the house ads get the icon.
    if (!menu || menu->oyunURL == OyunAdres) return;
    if (ReklamButton_Obj) ReklamButton_Obj->SetActive(true);
    HouseAds::SetLatestGame(IconResim);
}

void SonOyunReklamiGosterme::OpenURL() { OpenBrowser::Open(OyunAdres); }

void SonOyunReklamiGosterme::VisitFields(tv::FieldVisitor& v) const {
    v.Field("IconAdres", IconAdres);
    v.Field("OyunAdres", OyunAdres);
    v.Field("iconArrived", IconResim != nullptr);
}
