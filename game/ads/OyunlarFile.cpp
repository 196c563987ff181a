/*
 * Builds the address of the remote settings file, starts its download and reads values out of the
 * XML. Address, Download and the two readers are separate steps, so the caller holds the client
 * and passes the finished text on. The readers throw no parse errors of their own: a failure comes
 * back as text in `problem`.
 */
#include "game/ads/OyunlarFile.h"

#include "engine/platform/RemoteAddress.h"
#include "engine/platform/WebClient.h"
#include "game/ads/Settings.h"

#include <pugixml.hpp>

#include <charconv>

namespace oyunlar {
namespace {

// Decides which nodes take up a position. Declarations and processing instructions do not, so
// adding one shifts no index.
bool Counted(const pugi::xml_node& n) {
    switch (n.type()) {
        case pugi::node_element:
        case pugi::node_comment:
        case pugi::node_cdata:
            return true;
        case pugi::node_pcdata:
            return std::string_view(n.value()).find_first_not_of(" \t\r\n") != std::string_view::npos;
        default:
            return false;
    }
}

// The text of child node `index`: an element's own text, a text's or comment's value.
std::optional<std::string> ChildText(const pugi::xml_node& parent, int index) {
    int i = 0;
    for (const pugi::xml_node& c : parent.children()) {
        if (!Counted(c)) continue;
        if (i++ == index) return std::string(c.type() == pugi::node_element ? c.child_value() : c.value());
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    // For " 3\n" the first and last kept positions are both 1, so the length is 1 - 1 + 1 = 1 and
    // "3" remains.
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

bool Parse(std::string_view xml, pugi::xml_document& doc, std::string& problem) {
    // pugixml's default parsing drops comments, but here they count as children. In
    // <a/><!--x--><b/>, b is child 2 only if the comment is kept.
    const auto r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments);
    if (!r) problem = std::string("not XML: ") + r.description();
    return static_cast<bool>(r);
}

}  // namespace

std::string Address() {
    static const std::string none;
    const auto settings = Settings::Load();
    const std::string base = tv::RemoteAddress::Or(settings ? settings->RemoteURL : none);
    // An empty address makes Download return null, so without a base address no request is made.
    return base.empty() ? std::string() : base + "/Oyunlar.xml";
}

std::unique_ptr<tv::WebClient> Download(const std::string& url, size_t maxBytes) {
    if (url.empty()) return nullptr;
    tv::WebClient::Limits limits;
    limits.maxBytes = maxBytes;
    return std::make_unique<tv::WebClient>(url, limits);
}

Level ReadLevel(std::string_view xml, std::string_view product) {
    Level out;
    pugi::xml_document doc;
    if (!Parse(xml, doc, out.problem)) return out;
    pugi::xml_node game;
    // The loop does not stop at a match, so a later element with the same name replaces an earlier
    // one.
    for (const pugi::xpath_node& n : doc.select_nodes("/Oyunlar/Oyun"))
        if (const auto isim = n.node().attribute("isim"); isim && product == isim.value()) game = n.node();
    if (!game) return {std::nullopt, "no Oyun element with isim \"" + std::string(product) + "\""};
    // Positions start at 0, so this is the third counted child.
    const auto text = ChildText(game, 2);
    if (!text) return {std::nullopt, "the Oyun element has no child node 2"};
    const std::string_view t = Trim(*text);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character that does not fit: "3.5" parses as 3 with `end` at
    // the point, and the end check refuses it. A number too large for int32_t is refused through
    // `ec`.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
        return {std::nullopt, "the level \"" + *text + "\" is not a decimal integer"};
    return {v, {}};
}

LatestGame ReadLatestGame(std::string_view xml) {
    LatestGame out;
    pugi::xml_document doc;
    if (!Parse(xml, doc, out.problem)) return out;
    const pugi::xml_node latest = doc.select_node("/Oyunlar/SonOyun").node();
    if (!latest) return {{}, {}, "no SonOyun element"};
    // The icon has to come before the store address in the file, since nothing but position tells
    // them apart.
    const auto icon = ChildText(latest, 0), store = ChildText(latest, 1);
    if (!icon || !store) return {{}, {}, "the SonOyun element lacks its icon or store address"};
    return {std::string(Trim(*icon)), std::string(Trim(*store)), {}};
}

}  // namespace oyunlar
