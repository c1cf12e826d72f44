// The coach fuzz target: libFuzzer's input is handed to the one FuzzedCoach
// of the process.
#include "fuzz/FuzzedCoach.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzedCoach::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzedCoach::instance().handle(data, size);
    return 0;
}
