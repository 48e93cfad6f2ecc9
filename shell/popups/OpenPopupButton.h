// A button that opens one popup by type ("popup": the type's name in the prefab), with the tap sound.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class OpenPopupButton final : public Component {
public:
    // Reads "popup"; an unknown name is a loud error naming it.
    void Configure(const Json& data);
    void Awake() override;

    std::optional<PopupType> popup;

private:
    Subscription _tap;
};
