// Base of the two screens: shown with the data of the move, hidden when another screen is shown.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "foundation/Enums.h"
#include "shell/ViewData.h"

class BaseScreenViewModel : public Component {
public:
    virtual ScreenType Type() const = 0;
    // Deactivates the screen (it stays for reuse); a screen that is built afresh each visit destroys itself.
    virtual void Hide() { GetNode().SetActive(false); }
    virtual void Show(ViewData data) {
        Data = std::move(data);
        GetNode().SetActive(true);
    }

    ViewData Data;
};
