#pragma once
// Component types that templates can create, by type name. Registration is explicit: each
// module has a RegisterXxxComponents() function that the app (and test fixtures) call once
// at start-up, e.g.
//   ComponentRegistry::Instance().Register<MeshRenderer>("MeshRenderer", &MeshRenderer::Read);
//   ComponentRegistry::Instance().Register<Floor>("Floor", [](Floor& f, FieldReader& r) { ... });
// The read function gets the fresh component (already on its node, not yet awake) and the
// reader over its JSON object. Registering a name again replaces the earlier entry, so
// calling a Register function twice is harmless.

#include "platform/assets/FieldReader.h"
#include "platform/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComponentRegistry {
public:
    using CreateFn = std::function<Component*(Node& node, FieldReader& reader)>;

    static ComponentRegistry& Instance();

    template <class T> void Register(std::string name, std::function<void(T&, FieldReader&)> read = {}) {
        Add(std::move(name), [read = std::move(read)](Node& node, FieldReader& reader) -> Component* {
            T* c = node.AddComponent<T>();
            if (read) read(*c, reader);
            return c;
        });
    }
    void Add(std::string name, CreateFn create);
    bool Has(std::string_view name) const;
    // Creates the named component on `node` and reads its fields; null when the name is unknown.
    Component* Create(std::string_view name, Node& node, FieldReader& reader) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, CreateFn, std::less<>> mTypes;
};

// The engine's world components: MeshRenderer, BoxCollider, ParticleEffect, Animation, Animator.
void RegisterBuiltinComponents();

}  // namespace platform
