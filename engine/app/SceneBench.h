#pragma once
// `--bench SCENE`: opens a scene and times its frames, for a quick measure of any scene headless
// (logic only) or with --render (drawing too). Prints one line to standard output.
#include <string>

namespace tv {

class App;

// Exit status: 0 after printing the figures, 2 for an unknown scene.
int RunSceneBench(App& app, const std::string& scene, int frames);

}  // namespace tv
