// The automation state dump: what a script or a bug report needs to see of the running game.
#include "engine/app/App.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tv {

namespace {
// The mix's levels and every source that sounds.
nlohmann::json AudioSection() {
    const AudioSystem* sys = AudioSystem::Find();
    const AudioSystem::Levels l = sys ? sys->levels() : AudioSystem::Levels{};
    nlohmann::json sources = nlohmann::json::array();
    if (sys)
        for (const AudioSource* s : sys->sources())
            if (s->isPlaying())
                sources.push_back({{"path", s->gameObject()->Path()},
                                   {"clip", s->soundName()},
                                   {"pitch", s->pitch()},
                                   {"volume", s->volume()}});
    return {{"left", l.left}, {"right", l.right}, {"sources", std::move(sources)}};
}
}  // namespace

// Builds the whole document in memory and opens the file last, so an exception while gathering
// leaves an earlier dump untouched. Throws Malformed when the file can't be opened.
void ScriptRunner::WriteDump(const std::filesystem::path& file) {
    using nlohmann::json;
    Engine& e = app_.engine();
    json d;
    d["scene"] = e.activeScene()->name();
    d["time"] = static_cast<double>(Time::time);
    d["timeScale"] = static_cast<float>(Time::timeScale);

    // Made an object up front, so that with no settings the dump shows {} and not null.
    json prefs = json::object();
    for (const auto& entry : app_.settings().Entries()) {
        // Indexed by the entry's kind, so the order of these names must follow that enum.
        static const char* kinds[] = {"none", "int", "float", "string"};
        json v;
        v["type"] = kinds[static_cast<int>(entry.kind())];
        // Stores whichever type the entry holds, so a number stays a JSON number and is not turned
        // into text.
        std::visit([&](auto&& x) { v["value"] = x; }, entry.value);
        prefs[entry.key] = std::move(v);
    }
    d["prefs"] = std::move(prefs);

    json objects = json::array();
    // The persistent scene's objects follow the active scene's in the same array.
    for (Scene* s : {e.activeScene(), e.persistentScene()})
        if (s)
            s->ForEach([&](GameObject& g) {
                const Vector3 p = g.transform()->position(), r = g.transform()->eulerAngles();
                // Pairs that start with a string become a JSON object, while three bare numbers
                // such as the position become an array.
                objects.push_back({{"path", g.Path()},
                                   {"name", g.name},
                                   {"tag", g.tag},
                                   {"active", g.activeInHierarchy()},
                                   {"position", {p.x, p.y, p.z}},
                                   {"euler", {r.x, r.y, r.z}}});
                return false;
            });
    d["objects"] = std::move(objects);
    // The empty texts, notification and urls keep these keys in every dump; a section registered
    // under the same key is handed this value to fill.
    d["texts"] = json::array();
    d["notification"] = {{"visible", false}, {"text", ""}, {"alpha", 0}};
    d["urls"] = json::array();
    d["files"] = app_.data().List();
    d["log"] = Log::Lines();
    d["audio"] = AudioSection();
    // Runs after the built-in keys are set, so a section can replace one of them; a new key starts
    // as null.
    for (auto& [key, fill] : dumpSections_) fill(d[key]);

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw Malformed("cannot write the dump to " + file.string());
    out << d.dump(2) << "\n";
}

}  // namespace tv
