// The loading overlay shown while a purchase or a rewarded advertisement is under way: a text followed by
// none, one, two and three dots in turn.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "platform/Required.h"

class Text;

class LoadingViewModel final : public Component {
public:
    static constexpr float DOT_SECONDS = 0.5f;

    static LoadingViewModel* Instance;

    static LoadingViewModel& Get() { return RequireInstance(Instance, "LoadingViewModel"); }

    // Shows the overlay with `text` (the default text when empty), restarting the dot cycle where it is.
    void Show(const std::string& text = {});
    void Hide();
    bool IsShown() const;

    void Awake() override;
    ~LoadingViewModel() override;

private:
    void Tick();

    Text* loadingText = nullptr;  // non-owning: a child's text
    std::string defaultText = "LOADING";
    std::array<std::string, 4> dotCount{"", ".", "..", "..."};
    std::string currentLoadingText;
    int currentDotCount = 0;
    TweenHandle _repeat;
};
