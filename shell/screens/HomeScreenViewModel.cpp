// The home screen's play buttons.
#include "shell/screens/HomeScreenViewModel.h"

// Publishes the latest awakened home screen through Instance and clears it when that screen is
// destroyed.
HomeScreenViewModel* HomeScreenViewModel::Instance = nullptr;

void HomeScreenViewModel::Awake() {
    Instance = this;
}

HomeScreenViewModel::~HomeScreenViewModel() {
    if (Instance == this)
        Instance = nullptr;
}
