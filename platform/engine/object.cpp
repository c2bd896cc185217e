/*
 * Gives each object a slot and generation, the pair by which weak references find it. Register
 * fills a freed slot or appends one; Unregister empties it and raises its generation, so a
 * reference made at slot 5, generation 1 reads null even after slot 5 is reused at generation 2.
 */
#include "platform/engine/object.h"

#include <vector>

#include "platform/engine/clone_fixups.h"
#include "platform/engine/world.h"

namespace platform {
namespace detail {
namespace {

// Slots are never freed back to the allocator, so Slots() stays valid; it grows in chunks.
struct Table {
    std::vector<ObjectSlot> slots{1};  // slot 0 is null
    std::vector<uint32_t> free;
};
Table& T() {
    static Table t;
    return t;
}
ObjectSlot g_nullSlot{};  // what Slots() shows before the first object registers

}  // namespace

ObjectSlot* ObjectTable::slots_ = &g_nullSlot;

uint32_t ObjectTable::Register(Object* o, uint32_t& generation) {
    Table& t = T();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back({});
        // Appending may move the array, which would leave the inline lookups reading freed memory.
        slots_ = t.slots.data();
    }
    t.slots[index].object = o;
    generation = t.slots[index].generation;
    return index;
}

void ObjectTable::Unregister(uint32_t index) {
    Table& t = T();
    t.slots[index].object = nullptr;
    ++t.slots[index].generation;
    t.free.push_back(index);
}

CloneFixups* ActiveCloneFixups() {
    World* w = World::Current();
    return w ? w->cloneFixups : nullptr;
}
void SetActiveCloneFixups(CloneFixups* f) {
    World::Get().cloneFixups = f;
}
void RecordCloneFixup(CloneFixups* f, RefBase* ref) {
    f->refs.push_back(ref);
}

}  // namespace detail

Object::Object() {
    index_ = detail::ObjectTable::Register(this, generation_);
}
// Takes a slot of its own instead of copying the source's index.
Object::Object(const Object&) : Object() {}
Object::~Object() {
    if (index_ != 0) detail::ObjectTable::Unregister(index_);
}

void Object::ReleaseIdentity() {
    if (index_ == 0) return;
    detail::ObjectTable::Unregister(index_);
    // Keeps the destructor from unregistering again, which would list the slot as free twice and
    // give it to two objects.
    index_ = 0;
}

}  // namespace platform
