// The player fuzz target: libFuzzer's input is handed to the one FuzzedPlayer
// of the process.
#include "fuzz/FuzzedPlayer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzedPlayer::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzedPlayer::instance().handle(data, size);
    return 0;
}
