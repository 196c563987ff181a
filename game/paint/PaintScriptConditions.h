#pragma once
// The automation check on painted cars as the player sees them (needs --render):
//   pixels R G B TOLERANCE OP COUNT
// holds when the number of pixels of the last drawn frame whose channels (0..255) all lie
// within TOLERANCE of R G B compares with COUNT by OP.
namespace tv {
class ScriptRunner;
}

void AddPaintScriptConditions(tv::ScriptRunner& r);
