#pragma once
// Sound made as it plays (an engine at its current revs): a source asks for the next samples a
// little ahead of what is heard.
#include <span>
#include <string>

namespace tv {

class AudioGenerator {
public:
    virtual ~AudioGenerator() = default;
    // Samples a second of what Generate writes; fixed for the generator's life.
    virtual int rate() const = 0;
    // What the state dump lists it as, in place of a clip's name.
    virtual std::string name() const = 0;
    // Writes the next `out.size()` mono samples (-1..1).
    virtual void Generate(std::span<float> out) = 0;
};

}  // namespace tv
