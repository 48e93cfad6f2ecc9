// The flying token's straight flight.
#include "wordsearch/views/ProjectTileViewModel.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tweens.h"

// Turns the distance into a duration so that a linear tween gives a constant speed: 600 units at
// speed 300 take 2 s. Speeds below 1 count as 1, which also rules out a division by zero.
void ProjectTileViewModel::FlyTo(Vec2 target, float speed, std::function<void()> callback) {
    Node& self = GetNode();
    const float seconds = Vec2::Distance(self.WorldPosition(), target) / std::max(speed, 1.f);
    Tweens::Kill(self);
    Tweens::MoveWorld(self, target, seconds)
        .SetEase(Ease::LINEAR)
        .OnComplete([&self, callback = std::move(callback)] {
            if (callback)
                callback();
            self.Destroy();
        });
}

void ProjectTileViewModel::FlyTo(const Node& target, float speed, std::function<void()> callback) {
    FlyTo(target.WorldCenter(), speed, std::move(callback));
}
