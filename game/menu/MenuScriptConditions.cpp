/*
 * Registers script checks and dump sections for the notification line and the opened addresses.
 * Each check returns whether it holds, the expected state and the actual one in the same wording.
 * They read the live state of TextNote and Browser when they run, so nothing is kept here.
 */
#include "game/menu/MenuScriptConditions.h"

#include "engine/app/ScriptRunner.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Text.h"
#include "game/menu/TextNote.h"

#include <nlohmann/json.hpp>

namespace {

using Args = tv::ScriptRunner::Args;
using Check = tv::ScriptRunner::Check;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Describes the actual state; the text is read only after Visible() holds.
std::string Shown() {
    if (!TextNote::Visible()) return "no notification";
    return "notification " + Quoted(TextNote::textNote->get()->text);
}

}  // namespace

void AddMenuScriptConditions(tv::ScriptRunner& r) {
    // `notification none` is the hidden line; any other word is the sentence it must show.
    r.AddCondition("notification", {1, 1, [](tv::ScriptRunner&, const Args& a) -> Check {
                                        if (a[0] == "none")
                                            return {!TextNote::Visible(), "notification none", Shown()};
                                        const bool holds =
                                            TextNote::Visible() && TextNote::textNote->get()->text == a[0];
                                        return {holds, "notification " + Quoted(a[0]), Shown()};
                                    }});
    r.AddCondition("url",
                   {1, 1, [](tv::ScriptRunner&, const Args& a) -> Check {
                        const std::string last = tv::Browser::LastOpened();
                        // An empty list fails the check whatever address was asked for, so the
                        // last address counts only once something was opened.
                        return {!tv::Browser::Opened().empty() && last == a[0], "url " + Quoted(a[0]),
                                tv::Browser::Opened().empty() ? "no address opened" : "url " + Quoted(last)};
                    }});
    r.AddDumpSection("notification", [](nlohmann::json& j) {
        // Without a text object the dump still has all three keys, with empty text and zero alpha.
        const tv::Text* t = TextNote::textNote->get();
        j = {{"visible", TextNote::Visible()},
             {"text", t ? t->text : std::string()},
             {"alpha", t ? t->color.a : 0.f}};
    });
    r.AddDumpSection("urls", [](nlohmann::json& j) { j = tv::Browser::Opened(); });
}
