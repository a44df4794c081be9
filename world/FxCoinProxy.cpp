/*
 * Takes one pooled icon through two tweens, each started by the end of the one before. Spawn
 * starts the scatter, whose completion calls Collect; Collect starts the flight to the target,
 * whose completion calls ClearData. tweener holds the running tween in both legs, and canCollect
 * opens only when the scatter has ended.
 */
#include "world/FxCoinProxy.h"

#include <glm/geometric.hpp>

#include "framework/ObjectPool.h"
#include "framework/Util.h"
#include "platform/Random.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Graphic.h"
#include "ui/UIRootTwoD.h"

FxCoinProxy* FxCoinProxy::GetOrAdd(platform::Node& node) {
    if (auto* p = node.GetComponent<FxCoinProxy>()) return p;
    return node.AddComponent<FxCoinProxy>();
}

void FxCoinProxy::SetData(const std::string& iconStr) {
    platform::Node* icon = node()->FindInDescendants("imgIcon");
    imgCoin = icon ? icon->GetComponent<platform::Image>() : node()->GetComponent<platform::Image>();
    // Only pictures that exist: a missing file would draw nothing where a coin should be.
    if (imgCoin && !iconStr.empty() && platform::Resources::FindFile(iconStr, ".png")) imgCoin->SetSprite(iconStr);
    canCollect = false;
    node()->SetActive(true);
}

void FxCoinProxy::Spawn(const glm::vec3& spawn, const glm::vec3& target, float radius, float size) {
    spawnPos = spawn;
    targetPos = target;
    node()->SetLocalPosition(spawn);
    node()->SetLocalScale(glm::vec3(size));
    const float units = UIRootTwoD::kUnitsToCanvas;
    const float angle = static_cast<float>(platform::Random::Range(0, 360));
    flyPos = Util::GetRotPos(spawn + glm::vec3(0.0f, radius * units, 0.0f), spawn, angle, false);
    // Dividing by units turns pixels into world units, at half a second each: a scatter point 3
    // units away takes 1.5 seconds.
    const float duration = glm::distance(spawn, flyPos) / units * 0.5f;
    if (tweener) tweener->Kill(false);
    canCollect = false;
    tweener = platform::tween::LocalMove(*node(), flyPos, duration);
    tweener->OnComplete([this] {
        canCollect = true;
        Collect();
    });
}

void FxCoinProxy::Collect() {
    if (!canCollect) return;
    // Closed again at once, so a further Collect during the flight returns above instead of
    // restarting the tween.
    canCollect = false;
    if (tweener) tweener->Kill(false);
    const float units = UIRootTwoD::kUnitsToCanvas;
    // World units divided by speed give seconds: 10 units at speed 5 take 2. A zero or negative
    // speed falls back to 5, which also avoids a division by zero.
    const float duration = glm::distance(node()->LocalPosition(), targetPos) / units / (speed > 0 ? speed : 5.0f);
    tweener = platform::tween::LocalMove(*node(), targetPos, duration);
    tweener->OnComplete([this] { ClearData(); });
}

void FxCoinProxy::ClearData() {
    if (tweener) tweener->Kill(false);
    tweener.reset();
    canCollect = false;
    if (ObjectPool::HasInstance()) ObjectPool::Instance().Recycle(node());
    else node()->SetActive(false);
}
