// An arrow of a tutorial step pointing at an element; it nudges towards it so the eye finds it.
#pragma once

#include "engine/Component.h"
#include "tutorial/TutorialData.h"

class Node;

class TutorialArrowViewModel final : public Component {
public:
    static constexpr float BOB_DISTANCE = 24;
    static constexpr float BOB_PERIOD = 0.9f;

    void Awake() override;
    void Update(float dt) override;
    // Moves to the target's centre, then adds the offset and turns by the rotation when they are not zero.
    void Init(const TutorialArrowData& data, Node& target);

private:
    Node* _graphic = nullptr;  // the drawn arrow, a child that bobs along the arrow's axis
    float _baseY = 0;
    float _time = 0;
};
