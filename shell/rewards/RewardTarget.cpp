// Finding the landing node of reward icons and telling it an icon arrived.
#include "shell/rewards/RewardTarget.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace RewardTargets {
Node* Find(std::string_view name) {
    return Scene::Get().Root().Find(name);
}

void SendCollision(Node& target) {
    for (const auto& component : target.Components())
        if (auto* listener = dynamic_cast<IRewardCollisionTarget*>(component.get()))
            listener->OnCollisionEvent();
}
}  // namespace RewardTargets
