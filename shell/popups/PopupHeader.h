// The coloured band at the top of a popup. Its colour comes from its kind ("reward", "shop", "info",
// "question"), so every popup of one kind looks the same; the kinds' colours are the popup manager's.
#pragma once

#include <string>

#include "engine/Component.h"
#include "foundation/Json.h"

class PopupHeader final : public Component {
public:
    // Reads "kind".
    void Configure(const Json& data);
    // Takes the kind's colour into the band's image; an unknown kind is a loud error and keeps the prefab's.
    void Awake() override;

    const std::string& Kind() const { return _kind; }

private:
    std::string _kind;
};
