/*
 * Maps type names to functions that build a component. Register wraps a type and its read function
 * into one such function, and Create looks it up and runs it on a node, so registration has to
 * come before any template that uses the name.
 */
#include "platform/assets/ComponentRegistry.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/WorldLabel.h"

namespace platform {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so registration doesn't depend on the order in which globals are
    // initialised.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string name, CreateFn create) { mTypes[std::move(name)] = std::move(create); }

bool ComponentRegistry::Has(std::string_view name) const { return mTypes.find(name) != mTypes.end(); }

Component* ComponentRegistry::Create(std::string_view name, Node& node, FieldReader& reader) const {
    auto it = mTypes.find(name);
    return it == mTypes.end() ? nullptr : it->second(node, reader);
}

// The names come out sorted, since the map is ordered by key.
std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, fn] : mTypes) out.push_back(name);
    return out;
}

// These strings are the names templates must use.
void RegisterBuiltinComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<MeshRenderer>("MeshRenderer", &MeshRenderer::Read);
    r.Register<BoxCollider>("BoxCollider", &BoxCollider::Read);
    r.Register<ParticleEffect>("ParticleEffect", &ParticleEffect::Read);
    r.Register<WorldLabel>("WorldLabel", &WorldLabel::Read);
    r.Register<Animation>("Animation", &Animation::Read);
    r.Register<Animator>("Animator", &Animator::Read);
}

}  // namespace platform
