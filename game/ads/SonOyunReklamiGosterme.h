#pragma once
// The promotion of the makers' latest game: the remote settings file names its icon and store
// page; once the icon has arrived the promotion button shows it, unless the latest game is this
// one. Both downloads, and the icon's decoding, run off the main thread, once per start.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tv {
class Image;
class Texture;
class WebClient;
}  // namespace tv

class SonOyunReklamiGosterme : public tv::Component {
public:
    static constexpr int kMaxIconSide = 512;

    bool isInternet = false;
    std::string IconAdres, OyunAdres;
    std::shared_ptr<tv::Texture> IconResim;
    tv::Ref<tv::Image> ReklamImage_Obj;
    tv::Ref<tv::GameObject> ReklamButton_Obj;

    SonOyunReklamiGosterme();
    ~SonOyunReklamiGosterme() override;
    void Awake() override;
    void Update() override;

    void VisitFields(tv::FieldVisitor& v) const override;

    void OpenURL();
    // Shows the promotion button when the latest game is another game.
    void ButonOpen();

    // The icon from a downloaded PNG, or null (with `problem` set) when it is not one or is
    // larger than kMaxIconSide on a side.
    static std::shared_ptr<tv::Texture> DecodeIcon(const std::vector<uint8_t>& png, std::string& problem);

private:
    using Decoded = std::pair<std::shared_ptr<tv::Texture>, std::string>;  // the icon, or why not
    void ReadFile(const std::vector<uint8_t>& body);
    void TakeIcon(Decoded decoded);
    std::unique_ptr<tv::WebClient> file_, icon_;
    std::future<Decoded> decoding_;
};
