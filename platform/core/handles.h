// Handle tables: objects live here and are reached by opaque handle values, so a stale or
// made-up handle is looked up and refused instead of being dereferenced.
//
// A handle is (tag << 40) | (generation << 20) | (slot << 2): the tag tells tables apart, the slot
// finds the object in one step, and the generation, bumped whenever a slot is freed, makes a
// handle to a deleted object refuse to match the object that reuses its slot (until the slot has
// been reused 2^20 times). Slots are reused, so programs that create and delete many objects
// (brushes by the ten thousand) keep the table small and every call cheap.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace win32 {

template <typename T>
class HandleTable {
public:
    // `base` names the table: its bits 16 and up, plus one, become the handle's tag, so that no
    // handle is zero and tables made with different bases never share a handle value.
    explicit HandleTable(uintptr_t base) : tag_((base >> 16) + 1) {}

    uintptr_t add(std::unique_ptr<T> object) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots) return 0;  // the table is full: creation fails
            slot = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].object = std::move(object);
        ++count_;
        return handle(slot, slots_[slot].generation);
    }
    T* find(uintptr_t h) const {
        const Slot* s = slotOf(h);
        return s ? s->object.get() : nullptr;
    }
    std::unique_ptr<T> remove(uintptr_t h) {
        Slot* s = const_cast<Slot*>(slotOf(h));
        if (!s) return nullptr;
        std::unique_ptr<T> object = std::move(s->object);
        s->generation = (s->generation + 1) & kGenerationMask;
        free_.push_back(uint32_t(s - slots_.data()));
        --count_;
        return object;
    }
    size_t size() const { return count_; }
    // Live objects in slot order.
    template <typename F>
    void forEach(F&& f) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) f(handle(uint32_t(i), slots_[i].generation), *slots_[i].object);
    }

private:
    static constexpr uint32_t kMaxSlots = 1u << 18;
    static constexpr uint32_t kGenerationMask = (1u << 20) - 1;

    struct Slot {
        std::unique_ptr<T> object;
        uint32_t generation = 0;
    };

    uintptr_t handle(uint32_t slot, uint32_t generation) const {
        return (uintptr_t(tag_) << 40) | (uintptr_t(generation) << 20) | (uintptr_t(slot) << 2);
    }
    const Slot* slotOf(uintptr_t h) const {
        if ((h >> 40) != tag_ || (h & 3) != 0) return nullptr;
        const uint32_t slot = uint32_t((h >> 2) & (kMaxSlots - 1));
        const uint32_t generation = uint32_t((h >> 20) & kGenerationMask);
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.object && s.generation == generation ? &s : nullptr;
    }

    uintptr_t tag_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace win32
