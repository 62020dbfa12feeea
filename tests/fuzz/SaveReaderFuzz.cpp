// The main save file as the game reads it at start-up, whatever it holds.
#include "SaveLoad.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::loadGame(std::string(reinterpret_cast<const char*>(data), size), "{}");
    return 0;
}
