#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {
class Transform;
}

// The scene's directory of managers. Placed on a child of the scene's manager root, it collects
// every behaviour under that root when the scene starts; managers find each other by exact type.
class ManagerUtility : public engine::Component {
public:
    using Entry = engine::Ref<engine::Component>;

    class ManagerNotFound : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // One process-wide list, in collection order; it belongs to the scene that filled it last.
    // Entries are references, so a manager of an unloaded scene is never handed out.
    static inline std::vector<Entry> staticManagers;
    // The few managers that outlive their scene (the audio catalogue): every scene's lookups
    // hand them out after the scene's own entries, so a scene whose own copy stood down still
    // finds the live one.
    static inline std::vector<Entry> processWideManagers;
    static void RegisterProcessWide(engine::Component* manager);

    // Runs before every other component's first pass of the scene (execution order).
    static constexpr int kExecutionOrder = -32000;

    void Awake() override;

    // With an empty entry in the list, appends each direct child's own behaviours once more.
    static void CheckIntegrityOfManagers(engine::Transform* root, std::vector<Entry>& list);

    // The first entry whose run-time type is exactly T.
    template <class T>
    static T* GetManager() {
        if (T* found = FindManager<T>()) return found;
        throw ManagerNotFound("Couldnt find manager of type " + engine::DottedName(typeid(T)));
    }

    // The same lookup for callers that carry on without the manager: nullptr when there is none.
    template <class T>
    static T* FindManager() {
        for (const auto* list : {&staticManagers, &processWideManagers})
            for (const Entry& e : *list)
                if (engine::Component* c = e.Get(); c && typeid(*c) == typeid(T)) return static_cast<T*>(c);
        return nullptr;
    }

    // The first entry that implements the interface I: how a lower layer or folder reaches a
    // manager built on it (the island's manager, the day flow, a side panel). nullptr when there
    // is none. With a test, the first implementation that passes it.
    template <class I>
    static I* FindImplementation() {
        return FindImplementation<I>([](const I&) { return true; });
    }
    template <class I, class Test>
    static I* FindImplementation(Test&& passes) {
        for (const auto* list : {&staticManagers, &processWideManagers})
            for (const Entry& e : *list)
                if (I* found = engine::ComponentCast<I>(e.Get()); found && passes(std::as_const(*found))) return found;
        return nullptr;
    }
    // The same lookup for callers that need the manager: a missing one is the scene's error.
    template <class I>
    static I& GetImplementation() {
        if (I* found = FindImplementation<I>()) return *found;
        throw ManagerNotFound("Couldnt find manager of type " + engine::DottedName(typeid(I)));
    }

    // An implementation of I held across frames: it reads as none once its manager is destroyed.
    template <class I>
    class ImplementationRef {
    public:
        ImplementationRef() = default;
        ImplementationRef(I* implementation)
            : face_(implementation), owner_(dynamic_cast<engine::Component*>(implementation)) {}
        I* Get() const { return owner_ ? face_ : nullptr; }
        explicit operator bool() const { return Get() != nullptr; }

    private:
        I* face_ = nullptr;
        engine::Ref<engine::Component> owner_;
    };
};
