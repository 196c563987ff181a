#pragma once
// How the racers pass the checkpoints ("road detectors") of a race track. The checkpoint
// container's children are the checkpoints in driving order; one of them is live for each car
// (its `openedDetectorOrder`), and passing it opens the next, wrapping from the last to the first.
//  - The player's car passes a checkpoint's "PlayerCol": the checkpoint goes dark, the next one
//    lights up with its "PlayerCol" on, and the car's count rises.
//  - A computer car's body passes an "AICol": the next checkpoint's "AICol" comes on.
//  - A computer car's AI counts an "AICol" once, unless it is the one it counted last.
// Only the checkpoint a car's own detector has opened is armed, so a skipped one never counts.
#include <string_view>

namespace tv {
class AIRacer;
class Collider;
class GameObject;
}  // namespace tv
class DetectBody;

class Checkpoints {
public:
    // The checkpoint opened after `order` on a track of `count` checkpoints.
    static int NextOrder(int order, int count);

    // The rules above, as the car bodies and the AIs report their triggers.
    static void PassByPlayer(DetectBody& body, tv::GameObject& playerCol);
    static void PassByAIBody(DetectBody& body, tv::GameObject& aiCol);
    static void PassByAIRacer(tv::AIRacer& ai, tv::GameObject& trigger);

    // Connects the rules to the car bodies' and the AIs' trigger reports; once per program.
    static void Connect();
};
