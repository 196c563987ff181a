/*
 * Turns the typed words into web addresses and opens them. Each edit stores the encoded words and
 * rebuilds `googleURL`; the three buttons then join those same words to their own prefix through
 * OpenWith.
 */
#include "game/phone/PhoneSearch.h"

#include "engine/ui/InputField.h"
#include "game/ads/Settings.h"
#include "game/menu/OpenBrowser.h"

void PhoneSearch::Awake() {
    // Settings assigned beforehand are kept. The edit and button methods use the pointer
    // unchecked, so Awake has to come first.
    if (!settings) settings = Settings::Load();
}

std::string PhoneSearch::FormEncode(std::string_view words) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(words.size() * 3);
    for (const char ch : words) {
        // A plain char may be signed; without the cast, bytes above 127 could give a negative
        // index into kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first, then the low four: '&' is 0x26 and becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void PhoneSearch::InternetSearchingWords() {
    if (!searchingArea) return;
    words_ = FormEncode(searchingArea->text());
    // A filled `googleURL` is also how OpenWith knows that an edit has taken place.
    googleURL = settings->SearchPrefix + words_ + settings->SearchSuffix;
}

void PhoneSearch::OpenWith(const std::string& prefix, const std::string& suffix) const {
    // Before the first edit there is nothing to search; the browser's own failures stay silent.
    if (!googleURL.empty()) OpenBrowser::Open(prefix + words_ + suffix);
}

void PhoneSearch::InternetOpenURL() { OpenWith(settings->SearchPrefix, settings->SearchSuffix); }
void PhoneSearch::InternetIamFeelingLucky() { OpenWith(settings->LuckyPrefix, settings->SearchSuffix); }
void PhoneSearch::YouTubeOpen() { OpenWith(settings->YouTubePrefix, ""); }

void PhoneSearch::VisitFields(tv::FieldVisitor& v) const { v.Field("googleURL", googleURL); }
