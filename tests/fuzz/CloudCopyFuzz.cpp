// A cloud copy as a download loads it: the account's hash as the server sends it, its two save
// texts taken out and loaded as the game starts from them.
#include "SaveLoad.h"

#include "backends/services/RedisAnswers.h"
#include "services/mergeCloudServicesController.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::vector<fb::RedisReply> replies =
        fb::readRedisReplies(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (replies.empty()) return 0;
    const auto hash = fb::hashOf(replies.front());
    if (!hash) return 0;
    auto text = [&](const char* key) {
        auto it = hash->find(key);
        return it == hash->end() ? std::string() : it->second;
    };
    fuzz::loadGame(text(forgebound::mergeCloudServicesController::kMainSaveKey),
                   text(forgebound::mergeCloudServicesController::kOtherSaveKey));
    return 0;
}
