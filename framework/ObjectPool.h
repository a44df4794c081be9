#pragma once
// Reuses instances of scene templates instead of destroying and re-creating them. Instances
// are matched by name only: an instance of "Fx/CoinFly" is named "CoinFly(Clone)" and any
// idle object of that name may be handed out for it.
//
// Call order: Init() once the scene exists (creates the container "Pool"), RegPrefab at
// boot for templates known up front, then Get / Recycle during play. A recycled object is
// deactivated at once and must not be used by the caller afterwards; its running tweens are
// stopped so a later owner does not inherit them. Clear() forgets the idle objects (they
// stay in the scene, inactive).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/KxSingleton.h"

namespace platform {
class Node;
class Template;
}  // namespace platform

class ObjectPool : public KxSingleton<ObjectPool> {
public:
    static constexpr const char* kTypeName = "ObjectPool";

    void Init();
    // Registers under the template's own name (the part after its last "/").
    void RegPrefab(std::shared_ptr<const platform::Template> prefab);

    // An active instance of the template at path p (see the file comment). Parent null: the
    // pool container. isResetPos: local position and rotation back to zero. Null (logged)
    // when the template cannot be found.
    platform::Node* Get(const std::string& templateName, platform::Node* parentTrans = nullptr,
                        bool isResetPos = false);
    platform::Node* GetGO(const std::string& templatePath, platform::Node* parentTrans = nullptr,
                          bool isResetPos = false);
    platform::Node* Get(const std::string& path, const std::string& templateName, platform::Node* parentTrans,
                        bool isResetPos);
    // Gives an instance back; returns it. isResetParent: moved under the pool container.
    platform::Node* Recycle(platform::Node* o, bool isResetParent = false);

    platform::Node* GetTrans() const { return poolTrans; }
    platform::Node* PoolTrans() const { return poolTrans; }
    void Clear();

    // Idle instances waiting under one instance name ("CoinFly(Clone)").
    size_t IdleCount(const std::string& instanceName) const;
    bool HasPrefab(const std::string& name) const { return GODic.count(name) != 0; }

private:
    friend class KxSingleton<ObjectPool>;
    ObjectPool() = default;
    platform::Node* GetByPath(const std::string& p, platform::Node* parentTrans, bool isResetPos);

    std::map<std::string, std::vector<platform::Node*>> poolDic;
    std::map<std::string, std::shared_ptr<const platform::Template>> GODic;
    platform::Node* poolTrans = nullptr;
};
