/*
 * Keeps past games in a ring of slot files, where the sequence number picks the slot. No counter
 * is stored: newestSequence() finds the highest number by reading the slots, and keep() continues
 * from it. Slot contents are read through record(), so a damaged file counts as an empty slot
 * there. The last cloud choice lives apart from the ring, in kIndexFile.
 */
#include "core/GameVersions.h"

#include "platform/SaveFiles.h"

#include <algorithm>

namespace forgebound {
namespace {

constexpr const char* kVersionEntry = "version";
constexpr const char* kCloudChoiceEntry = "lastCloudChoice";

} // namespace

// With kVersionsKept at 5, for instance, sequences 2, 7 and 12 share gameVersion2.sgf, each
// replacing the one before.
std::string GameVersions::fileOf(int64_t sequence) {
    return "gameVersion" + std::to_string(sequence % kVersionsKept) + ".sgf";
}

std::optional<fb::Json> GameVersions::record(const std::string& file) {
    if (!files_.fileExists(file)) return std::nullopt;
    fb::SaveFiles::Reader reader = files_.reader(file);
    if (!reader.ok()) return std::nullopt;
    std::optional<fb::Json> node = reader.read(kVersionEntry);
    // Checking the three types here lets callers use get() on these fields without a test of their
    // own.
    if (!node || !node->is_object() || !node->value("sequence", fb::Json()).is_number_integer() ||
        !node->value("main", fb::Json()).is_string() || !node->value("other", fb::Json()).is_string())
        return std::nullopt;
    return node;
}

bool GameVersions::keep(const GameSnapshot& game, const std::string& description, const std::string& time) {
    // With no readable slot this starts at 1; in a full ring the number falls on the oldest
    // version's slot.
    const int64_t sequence = newestSequence() + 1;
    fb::SaveFiles::Writer writer = files_.writer(fileOf(sequence));
    writer.write(kVersionEntry, {{"sequence", sequence},
                                 {"time", time},
                                 {"description", description},
                                 {"main", game.mainText},
                                 {"other", game.otherText}});
    return writer.commit();
}

int64_t GameVersions::newestSequence() {
    int64_t newest = 0;
    for (int slot = 0; slot < kVersionsKept; ++slot)
        if (std::optional<fb::Json> node = record(fileOf(slot)))
            newest = std::max(newest, (*node)["sequence"].get<int64_t>());
    return newest;
}

bool GameVersions::hasAny() {
    // Existence is enough here, so a file that record() turns down still counts.
    for (int slot = 0; slot < kVersionsKept; ++slot)
        if (files_.fileExists(fileOf(slot))) return true;
    return false;
}

std::vector<GameVersions::Version> GameVersions::list() {
    std::vector<Version> out;
    for (int slot = 0; slot < kVersionsKept; ++slot) {
        std::optional<fb::Json> node = record(fileOf(slot));
        if (!node) continue;
        Version v;
        v.sequence = (*node)["sequence"].get<int64_t>();
        v.time = node->value("time", "");
        v.description = node->value("description", "");
        v.progress = GameProgress::of({(*node)["main"].get<std::string>(), (*node)["other"].get<std::string>()});
        out.push_back(std::move(v));
    }
    std::sort(out.begin(), out.end(), [](const Version& a, const Version& b) { return a.sequence > b.sequence; });
    return out;
}

std::optional<GameSnapshot> GameVersions::load(int64_t sequence) {
    std::optional<fb::Json> node = record(fileOf(sequence));
    // The slot may by now hold a newer game with the same remainder, so the stored number must
    // match.
    if (!node || (*node)["sequence"].get<int64_t>() != sequence) return std::nullopt;
    GameSnapshot game{(*node)["main"].get<std::string>(), (*node)["other"].get<std::string>()};
    if (!game.isComplete()) return std::nullopt;
    return game;
}

std::string GameVersions::lastCloudChoice() {
    if (!files_.fileExists(kIndexFile)) return "";
    fb::SaveFiles::Reader reader = files_.reader(kIndexFile);
    std::optional<fb::Json> choice = reader.ok() ? reader.read(kCloudChoiceEntry) : std::nullopt;
    // A missing file, a failed read and a value that is not a string all give the empty string.
    return choice && choice->is_string() ? choice->get<std::string>() : "";
}

void GameVersions::setLastCloudChoice(const std::string& choice) {
    fb::SaveFiles::Writer writer = files_.writer(kIndexFile);
    writer.write(kCloudChoiceEntry, choice);
    writer.commit();
}

} // namespace forgebound
