/*
 * Hands out scene nodes by name, reusing an idle one if it can and instantiating a template
 * otherwise. The Get variants and GetGO all end in GetByPath, which tries poolDic, then the
 * templates in GODic, then Resources. Recycle files a node under its current name, so a node
 * renamed while in use is not found again under its old one. poolDic holds plain pointers, so idle
 * nodes must not be destroyed while listed.
 */
#include "framework/ObjectPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"

using platform::Node;

namespace {
// "UI/Fx/CoinFly" gives "CoinFly"; text without a slash is returned whole.
std::string LastSegment(const std::string& p) {
    const auto slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}
}  // namespace

void ObjectPool::Init() {
    platform::Scene* scene = platform::Scene::Current();
    if (!scene) {
        platform::Log::Error("ObjectPool Init: no scene is loaded");
        return;
    }
    if (poolTrans && poolTrans->GetScene() == scene) return;
    poolTrans = scene->CreateNode("Pool");
    // Idle nodes listed so far belong to the previous scene and must not be handed out in this
    // one. Templates in GODic are kept.
    poolDic.clear();
}

void ObjectPool::RegPrefab(std::shared_ptr<const platform::Template> prefab) {
    if (!prefab) {
        platform::Log::Info("ObjectPool RegPrefab template is null");
        return;
    }
    const std::string name = LastSegment(prefab->Name());
    platform::Log::Info(fmt::format("ObjectPool RegPrefab {0}", name));
    // A later template with the same last segment replaces the earlier one.
    GODic[name] = std::move(prefab);
}

Node* ObjectPool::Get(const std::string& templateName, Node* parentTrans, bool isResetPos) {
    return GetByPath(templateName, parentTrans, isResetPos);
}

Node* ObjectPool::GetGO(const std::string& templatePath, Node* parentTrans, bool isResetPos) {
    return GetByPath(templatePath, parentTrans, isResetPos);
}

Node* ObjectPool::Get(const std::string& path, const std::string& templateName, Node* parentTrans,
                      bool isResetPos) {
    return GetByPath(path + "/" + templateName, parentTrans, isResetPos);
}

Node* ObjectPool::GetByPath(const std::string& p, Node* parentTrans, bool isResetPos) {
    Node* parent = parentTrans ? parentTrans : poolTrans;
    // Only the last segment decides what is reused: "A/Coin" and "B/Coin" share idle nodes and a
    // template. The full path matters only when Resources has to load.
    const std::string name = LastSegment(p);
    const std::string instanceName = name + "(Clone)";

    Node* o = nullptr;
    auto idle = poolDic.find(instanceName);
    if (idle != poolDic.end() && !idle->second.empty()) {
        o = idle->second.back();
        idle->second.pop_back();
        // With no parent given and no container yet, a reused node stays where it is.
        if (parent) o->SetParent(parent, false);
    } else {
        auto it = GODic.find(name);
        std::shared_ptr<const platform::Template> prefab = it != GODic.end() ? it->second : nullptr;
        if (!prefab) {
            prefab = platform::Resources::LoadTemplate(p);
            if (!prefab) {
                // Nothing to instantiate; a later call may find it (content loaded later).
                platform::Log::Error(fmt::format("ObjectPool Get: no template at {0}", p));
                return nullptr;
            }
            GODic[name] = prefab;
        }
        o = prefab->Instantiate(parent);
        if (!o) {
            platform::Log::Error(fmt::format("ObjectPool Get: could not instantiate {0}", p));
            return nullptr;
        }
    }
    // Recycle uses this name as its key, so it has to match instanceName exactly.
    o->SetName(instanceName);
    if (isResetPos) {
        o->SetLocalPosition(glm::vec3(0.0f));
        o->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Activation comes last, once parent, name and any reset pose are in place.
    o->SetActive(true);
    return o;
}

Node* ObjectPool::Recycle(Node* o, bool isResetParent) {
    if (!o) {
        platform::Log::Warning("ObjectPool Recycle: null object; ignored");
        return nullptr;
    }
    platform::Tweens().KillTarget(o);
    o->SetActive(false);
    auto& set = poolDic[o->Name()];
    // Recycling a node twice must not list it twice, or two later calls would receive the same
    // node.
    if (std::find(set.begin(), set.end(), o) == set.end()) set.push_back(o);
    if (isResetParent && poolTrans) o->SetParent(poolTrans, false);
    return o;
}

void ObjectPool::Clear() { poolDic.clear(); }

size_t ObjectPool::IdleCount(const std::string& instanceName) const {
    auto it = poolDic.find(instanceName);
    return it == poolDic.end() ? 0 : it->second.size();
}
