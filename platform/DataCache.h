// What an engine reads from the data directory and never changes: the parsed scene files, their
// filled templates and merged tables, the rig's sprite collections, the animator controllers and
// the localization tables. A program that starts the game several times in one process (a day of
// sessions, two devices taking turns) hands one keeping cache to each of its engines, so a restart
// reads and parses none of that again; everything the game holds is still made anew per engine.
// An engine given no cache gets one that keeps nothing, and reads every file when it needs it.
// Only what loaded without a problem is kept, so a bad file is read and reported at every start.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>

namespace fb {

class DataCache {
public:
    // A cache that keeps what it is given (`keeps` true), or one that keeps nothing.
    explicit DataCache(bool keeps = true) : keeps_(keeps) {}
    DataCache(const DataCache&) = delete;
    DataCache& operator=(const DataCache&) = delete;

    // The value of type T kept under `key`, or nullptr.
    template <class T> std::shared_ptr<const T> find(const std::string& key) const {
        return std::static_pointer_cast<const T>(findAny(typeid(T), key));
    }
    // Keeps `value` under `key` and returns what is kept there (a value kept before stays).
    template <class T> std::shared_ptr<const T> keep(const std::string& key, std::shared_ptr<const T> value) {
        return std::static_pointer_cast<const T>(keepAny(typeid(T), key, std::move(value)));
    }
    // The value under `key`, made by `load` when none is kept; a load that throws keeps nothing.
    template <class T, class Load> std::shared_ptr<const T> get(const std::string& key, Load&& load) {
        if (std::shared_ptr<const T> kept = find<T>(key)) return kept;
        return keep<T>(key, load());
    }
    bool keeps() const { return keeps_; }
    // How many values are kept.
    size_t size() const;

private:
    std::shared_ptr<const void> findAny(std::type_index type, const std::string& key) const;
    std::shared_ptr<const void> keepAny(std::type_index type, const std::string& key,
                                        std::shared_ptr<const void> value);

    const bool keeps_;
    // Engines of one cache may run on different threads (a test's), so lookups are locked.
    mutable std::mutex mutex_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> entries_;
};

} // namespace fb
