// Handle tables: objects live here and are reached by opaque handle values, so a stale or
// made-up handle is looked up and refused instead of being dereferenced.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace win32 {

template <typename T>
class HandleTable {
public:
    // Handle values start at `base` and step by 4, like the platform's, and are never reused.
    explicit HandleTable(uintptr_t base) : next_(base) {}

    uintptr_t add(std::unique_ptr<T> object) {
        uintptr_t h = next_;
        next_ += 4;
        objects_[h] = std::move(object);
        return h;
    }
    T* find(uintptr_t h) const {
        auto it = objects_.find(h);
        return it == objects_.end() ? nullptr : it->second.get();
    }
    std::unique_ptr<T> remove(uintptr_t h) {
        auto it = objects_.find(h);
        if (it == objects_.end()) return nullptr;
        std::unique_ptr<T> object = std::move(it->second);
        objects_.erase(it);
        return object;
    }
    size_t size() const { return objects_.size(); }
    template <typename F>
    void forEach(F&& f) const {
        for (auto& [h, object] : objects_) f(h, *object);
    }

private:
    uintptr_t next_;
    std::unordered_map<uintptr_t, std::unique_ptr<T>> objects_;
};

}  // namespace win32
