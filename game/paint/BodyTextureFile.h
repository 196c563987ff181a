#pragma once
// A car's body texture file in the private data folder: car name + "_Texture.png". Every reader
// and writer of the file goes through here, so the size limit and the logging are the same for
// all of them.
#include <functional>
#include <string>
#include <string_view>

namespace tv {
class Texture;
}

namespace BodyTextureFile {

// The largest side a body texture may have; larger files are refused before they are decoded.
inline constexpr int kMaxSide = 4096;

std::string Name(std::string_view carName);
// Loads the car's file into `into`, taking the file's size. False (texture unchanged, a log line)
// when the file is missing, malformed or larger than kMaxSide on a side.
bool Read(std::string_view carName, tv::Texture& into);
// The same for a texture file named so in the data folder.
bool ReadFile(std::string_view file, tv::Texture& into);
// Writes the texture as the car's PNG, whole or not at all; false (with a log line) on failure.
bool Write(std::string_view carName, const tv::Texture& texture);
// The same off the main thread: the pixels as they are now are encoded and written by the data
// folder's writer; `done(ok)` runs on the main thread once the file is whole (or has failed,
// with a log line).
void WriteInBackground(std::string_view carName, const tv::Texture& texture,
                       std::function<void(bool ok)> done);

}  // namespace BodyTextureFile
