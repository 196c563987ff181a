#pragma once
// The phone's web search, a component of the object "Phone": the typed words become the query
// value of a search address (the settings asset's prefix, the words, its suffix), which the
// search button opens in the device's browser. The words are encoded as a form value, so
// "red car" reads "red+car" and no word can add or cut query parameters. "FeelingLucky" and
// "YouTube" open the same words on the settings' other two addresses.
// Fields for automation: `googleURL`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace tv {
class InputField;
}
struct Settings;

class PhoneSearch : public tv::Component {
public:
    tv::Ref<tv::InputField> searchingArea;
    std::shared_ptr<Settings> settings;  // the resource "Settings" when not set
    std::string googleURL;               // empty until the words are first edited

    // The search input's edits.
    void InternetSearchingWords();
    // The buttons "SearchButton", "FeelingLucky" and "YouTube"; nothing before the first edit.
    void InternetOpenURL();
    void InternetIamFeelingLucky();
    void YouTubeOpen();

    // Words as a form value: letters, digits and "-_.~" stay, a space becomes "+", every other
    // byte (UTF-8 bytes of other letters too) is written %XX.
    static std::string FormEncode(std::string_view words);

    void Awake() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void OpenWith(const std::string& prefix, const std::string& suffix) const;
    std::string words_;  // encoded
};
