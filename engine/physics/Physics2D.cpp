#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/TriggerHandler2D.h"

namespace engine {

namespace {

struct Contact {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
};
using PairKey = std::pair<std::int64_t, std::int64_t>;

std::map<PairKey, Contact>& contacts() {
    static std::map<PairKey, Contact> c;
    return c;
}

PairKey KeyOf(const Collider2D* a, const Collider2D* b) {
    const auto ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

void Tell(Collider2D* self, Collider2D* other, bool enter) {
    if (!self || !other || !self->IsAlive() || !self->gameObject()->activeInHierarchy()) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : self->gameObject()->components())
        if (c->IsAlive() && ComponentCast<TriggerHandler2D>(c.get())) handlers.emplace_back(c.get());
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (!c || !other->IsAlive()) continue;
        try {
            auto* handler = ComponentCast<TriggerHandler2D>(c);
            if (enter) handler->OnTriggerEnter2D(*other);
            else handler->OnTriggerExit2D(*other);
        } catch (const std::exception& e) {
            Log::Error(std::string("trigger handler failed: ") + e.what(), c);
        }
    }
}

}  // namespace

void Physics2D::Step() {
    struct Entry {
        Collider2D* collider;
        Rect bounds;
    };
    std::vector<Entry> active;
    for (Collider2D* c : Collider2D::EngineAll())
        if (c->isActive()) active.push_back({c, c->bounds()});
    std::sort(active.begin(), active.end(), [](const Entry& x, const Entry& y) {
        return x.bounds.xMin() < y.bounds.xMin();
    });

    struct Touch {
        PairKey key;
        Collider2D* a;
        Collider2D* b;
    };
    std::vector<Touch> touching;
    for (std::size_t i = 0; i < active.size(); ++i)
        for (std::size_t j = i + 1; j < active.size() && active[j].bounds.xMin() < active[i].bounds.xMax(); ++j) {
            Collider2D* a = active[i].collider;
            Collider2D* b = active[j].collider;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!Overlaps(active[i].bounds, active[j].bounds)) continue;
            if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
            touching.push_back({KeyOf(a, b), a, b});
        }
    std::sort(touching.begin(), touching.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Mostly the same pairs touch as in the step before (ids name one object for its whole life):
    // then nothing enters or exits, and the contacts stand as they are.
    if (std::equal(touching.begin(), touching.end(), contacts().begin(), contacts().end(),
                   [](const Touch& t, const auto& kept) { return t.key == kept.first; }))
        return;
    std::map<PairKey, Contact> now;
    for (const Touch& t : touching) now.emplace_hint(now.end(), t.key, Contact{Ref<Collider2D>(t.a), Ref<Collider2D>(t.b)});

    std::vector<Contact> exits;
    std::vector<std::pair<PairKey, Contact>> enters;
    for (auto& [key, contact] : contacts())
        if (!now.contains(key)) exits.push_back(contact);
    for (auto& [key, contact] : now)
        if (!contacts().contains(key)) enters.emplace_back(key, contact);
    contacts() = std::move(now);

    for (const Contact& c : exits) {
        Tell(c.a.Get(), c.b.Get(), false);
        Tell(c.b.Get(), c.a.Get(), false);
    }
    for (const auto& [key, c] : enters) {
        // A handler of an earlier pair may have switched this pair off already: then it never
        // started, and no exit will be owed for it.
        Collider2D* a = c.a.Get();
        Collider2D* b = c.b.Get();
        if (!a || !b || !a->isActive() || !b->isActive()) {
            contacts().erase(key);
            continue;
        }
        Tell(a, b, true);
        Tell(b, a, true);
    }
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point) {
    for (Collider2D* c : Collider2D::EngineAll())
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) {
    return contacts().contains(KeyOf(&a, &b));
}

void Physics2D::Reset() { contacts().clear(); }

}  // namespace engine
