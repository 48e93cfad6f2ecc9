// Placement of a tutorial arrow and its bobbing.
#include "tutorial/TutorialArrowViewModel.h"

#include <cmath>
#include <numbers>

#include "engine/Node.h"

void TutorialArrowViewModel::Awake() {
    _graphic = GetNode().Find("Graphic");
    if (_graphic)
        _baseY = _graphic->rect.anchoredPosition.y;
}

void TutorialArrowViewModel::Init(const TutorialArrowData& data, Node& target) {
    Node& node = GetNode();
    node.SetWorldPosition(target.WorldCenter());
    if (!data.offset.IsZero())
        node.rect.anchoredPosition += Vec2{data.offset.x, data.offset.y};
    if (!data.rotation.IsZero())
        node.rect.rotation = data.rotation.z;
}

void TutorialArrowViewModel::Update(float dt) {
    if (!_graphic)
        return;
    _time += dt;
    // The graphic sits above the arrow's origin pointing down at it: it moves towards the target and back.
    const float s = 0.5f - 0.5f * std::cos(_time * 2 * std::numbers::pi_v<float> / BOB_PERIOD);
    _graphic->rect.anchoredPosition.y = _baseY + BOB_DISTANCE * s;
}
