#pragma once
// Sound made as it plays (an engine at its current revs): a source asks for the next samples a
// little ahead of what is heard.
#include <span>

namespace tv {

class AudioGenerator {
public:
    virtual ~AudioGenerator() = default;
    // Samples a second of what Generate writes; fixed for the generator's life.
    virtual int rate() const = 0;
    // Writes the next `out.size()` mono samples (-1..1).
    virtual void Generate(std::span<float> out) = 0;
};

}  // namespace tv
