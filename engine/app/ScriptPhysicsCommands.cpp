// Automation commands of the physics: putting objects (and their bodies) somewhere at rest.
#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace tv {
namespace {
using Args = ScriptRunner::Args;
using Malformed = ScriptRunner::Malformed;

GameObject& Existing(const std::string& name) {
    GameObject* g = GameObject::FindAny(name);
    if (!g) throw ScriptRunner::Failed("an object named " + name + " to place", "no object named " + name);
    return *g;
}

// `place NAME X Y Z [YAW]` or `place NAME at OTHER [DX DY DZ]`.
void Place(ScriptRunner&, const Args& a) {
    GameObject& g = Existing(a[0]);
    Transform& t = *g.transform();
    Vector3 to;
    Quaternion heading = t.rotation();
    if (a[1] == "at") {
        if (a.size() != 3 && a.size() != 6) throw Malformed("use 'place NAME at OTHER [DX DY DZ]'");
        to = Existing(a[2]).transform()->position();
        if (a.size() == 6)
            to += Vector3(ScriptRunner::Number(a[3]), ScriptRunner::Number(a[4]), ScriptRunner::Number(a[5]));
    } else {
        if (a.size() != 4 && a.size() != 5) throw Malformed("use 'place NAME X Y Z [YAW]'");
        to = Vector3(ScriptRunner::Number(a[1]), ScriptRunner::Number(a[2]), ScriptRunner::Number(a[3]));
        if (a.size() == 5) heading = Euler(0, static_cast<float>(ScriptRunner::Number(a[4])), 0);
    }
    if (auto* body = g.GetComponent<Rigidbody>())
        body->Teleport(to, heading);
    else
        t.SetPositionAndRotation(to, heading);
}

}  // namespace

void AddPhysicsScriptCommands(ScriptRunner& r) { r.AddCommand("place", {3, 6, Place}); }

}  // namespace tv
