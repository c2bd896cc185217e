/*
 * Keeps the drawable components and lights listed in one registry per type, each holding bare
 * pointers in enabling order. Enabling adds an entry, while disabling and destruction both take it
 * out; repeats do no harm because the registry skips duplicates and absent entries. It also
 * assembles ready-to-draw objects and holds the current render settings.
 */
#include "platform/engine/game_object.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/component_registry.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/world_text.h"

namespace platform {

MeshRenderer::~MeshRenderer() {
    // Needed besides OnDisable: the registry does not own its entries, so one left behind would
    // point at freed memory.
    ComponentRegistry<MeshRenderer>::Remove(this);
}
void MeshRenderer::OnEnable() {
    ComponentRegistry<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    ComponentRegistry<MeshRenderer>::Remove(this);
}

GameObject* CreateSolid(const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 color,
                        glm::vec3 position, Transform* parent, glm::vec3 euler) {
    GameObject* go = GameObject::Create(name, parent);
    // Position and angles are set as local values, so they are relative to the parent.
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(glm::vec4(color, 1.f)));
    return go;
}

Billboard::~Billboard() {
    ComponentRegistry<Billboard>::Remove(this);
}
void Billboard::OnEnable() {
    ComponentRegistry<Billboard>::Add(this);
}
void Billboard::OnDisable() {
    ComponentRegistry<Billboard>::Remove(this);
}

PointLight::~PointLight() {
    ComponentRegistry<PointLight>::Remove(this);
}
void PointLight::OnEnable() {
    ComponentRegistry<PointLight>::Add(this);
}
void PointLight::OnDisable() {
    ComponentRegistry<PointLight>::Remove(this);
}

WorldText::~WorldText() {
    ComponentRegistry<WorldText>::Remove(this);
}
void WorldText::OnEnable() {
    ComponentRegistry<WorldText>::Add(this);
}
void WorldText::OnDisable() {
    ComponentRegistry<WorldText>::Remove(this);
}

Light::Light() = default;
// Copying does not register the new light; its own OnEnable does.
Light::Light(const Light& other) = default;
Light::~Light() {
    ComponentRegistry<Light>::Remove(this);
}
void Light::OnEnable() {
    ComponentRegistry<Light>::Add(this);
}
void Light::OnDisable() {
    ComponentRegistry<Light>::Remove(this);
}
Light* Light::active() {
    // Enabling order decides. A light that goes through OnDisable and OnEnable moves to the back,
    // so with two enabled lights the other one then becomes the active one.
    for (Light* l : ComponentRegistry<Light>::All())
        if (l->enabled()) return l;
    return nullptr;
}

RenderSettings& RenderSettings::Current() {
    // Built on the first call and returned by reference, so a change made by one caller is seen by
    // the others.
    static RenderSettings settings;
    return settings;
}

}  // namespace platform
