// The automation script parser: words, quotes, comments, each line checked against its command.
#include "engine/app/ScriptRunner.h"
#include "tests/fuzz/FuzzApp.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tv::ScriptRunner runner(tv::fuzz::TheApp());
    (void)runner.Parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
