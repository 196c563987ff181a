#pragma once
// Ties the data folder's background writes to the frame: the writes that ended report back
// (their `done` runs) at the start of every frame, and a scene that unloads first waits for all
// of them, so a photo or a painting being saved is whole and recorded while the objects that
// asked for it are still there — quitting unloads the scenes too.
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"

namespace tv {

class DataWrites : public EngineSystem {
public:
    explicit DataWrites(DataFolder& folder) : folder_(folder) {}
    void BeginFrame() override { folder_.FinishWrites(); }
    void SceneUnloading(Scene&) override { folder_.FinishWrites(true); }

private:
    DataFolder& folder_;
};

}  // namespace tv
