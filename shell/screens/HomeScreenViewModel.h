// The home screen: the word-search, word-stack and time-challenge play buttons over the chapter background.
#pragma once

#include "shell/screens/BaseScreenViewModel.h"

class HomeScreenViewModel final : public BaseScreenViewModel {
public:
    static HomeScreenViewModel* Instance;

    ScreenType Type() const override { return ScreenType::SCREEN_HOME; }

    void Awake() override;
    ~HomeScreenViewModel() override;
};
