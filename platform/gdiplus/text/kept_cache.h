// A bounded cache of results kept between calls (shaped runs, laid-out strings): programs draw the
// same few strings on every paint.
#pragma once

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace gfx::text {

// Two generations bound the memory: when the current one is full (by entries, or by the glyphs
// its values hold) it becomes the old one and the old one is dropped; a hit in the old generation
// moves the value back into the current one, so the strings in use stay.
template <typename Key, typename Value, typename Hash>
class KeptCache {
public:
    KeptCache(size_t maxEntries, size_t maxGlyphs) : maxEntries_(maxEntries), maxGlyphs_(maxGlyphs) {}

    // The value kept for `key`, copied into `out`; false when there is none.
    bool find(const Key& key, Value& out) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = current_.find(key); it != current_.end()) {
            out = it->second.value;
            return true;
        }
        auto it = old_.find(key);
        if (it == old_.end()) return false;
        out = it->second.value;
        auto node = old_.extract(it);
        insertLocked(std::move(node.key()), std::move(node.mapped()));
        return true;
    }

    // Keeps `value`, which holds `glyphs` glyphs.
    void insert(Key key, Value value, size_t glyphs) {
        std::lock_guard<std::mutex> lock(mutex_);
        insertLocked(std::move(key), Entry{std::move(value), glyphs});
    }

private:
    struct Entry {
        Value value;
        size_t glyphs;
    };
    using Map = std::unordered_map<Key, Entry, Hash>;

    void insertLocked(Key key, Entry entry) {
        if (current_.size() >= maxEntries_ || glyphs_ + entry.glyphs > maxGlyphs_) {
            old_ = std::move(current_);
            current_ = Map();
            glyphs_ = 0;
        }
        glyphs_ += entry.glyphs;
        current_.insert_or_assign(std::move(key), std::move(entry));
    }

    const size_t maxEntries_, maxGlyphs_;
    std::mutex mutex_;
    Map current_, old_;
    size_t glyphs_ = 0;  // in current_
};

}  // namespace gfx::text
