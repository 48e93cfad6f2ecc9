// Base of the two screens: shown with the data of the move, hidden when another screen is shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

    // The bonus words of the level on this screen, if it shows one (the jar's popup lists them).
    virtual std::optional<std::vector<std::string>> GetBonusWordList() { return std::nullopt; }
    // The chapter picture has changed and its cross-fade has run: the game screen starts the next level.
    virtual void OnChapterChanged() {}

    ViewData Data;
};
