#pragma once
// The ad frequency level from the remote settings file: 1 (fewest ads) to 4, 3 until the file
// says otherwise. The level decides which buttons show interstitials and whether the gold video
// is offered (`VideoOnOff`). The file is downloaded once per start, off the main thread.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"

#include <cstdint>
#include <memory>

namespace tv {
class WebClient;
}

class ReklamSikligiAyarlama : public tv::Component {
public:
    static inline tv::ProgramWide<int32_t> ReklamSikligi{3};
    static inline tv::ProgramWide<bool> VideoOnOff{true};
    // The download succeeded and the file is still to be read.
    bool isInternet = false;

    ReklamSikligiAyarlama();
    ~ReklamSikligiAyarlama() override;
    void Awake() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;

    // The file is still on its way.
    bool downloading() const { return download_ != nullptr; }

    // false at level 1, true at 2 to 4, unchanged otherwise.
    static void DeriveVideoOnOff();

private:
    std::unique_ptr<tv::WebClient> download_;
};
