/*
 * Backs the typed find and keep templates with one locked map keyed by type and string, so the
 * same key can hold one value per type.
 */
#include "platform/DataCache.h"

namespace fb {

size_t DataCache::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::shared_ptr<const void> DataCache::findAny(std::type_index type, const std::string& key) const {
    if (!keeps_) return nullptr;
    std::lock_guard lock(mutex_);
    auto it = entries_.find({type, key});
    return it == entries_.end() ? nullptr : it->second;
}

std::shared_ptr<const void> DataCache::keepAny(std::type_index type, const std::string& key,
                                               std::shared_ptr<const void> value) {
    if (!keeps_ || !value) return value;
    std::lock_guard lock(mutex_);
    // try_emplace leaves an existing entry alone, so two threads that loaded the same key both get
    // the value stored first.
    return entries_.try_emplace({type, key}, std::move(value)).first->second;
}

} // namespace fb
