// The tutorial layer's frame: hands the step check to the manager.
#include "shell/tutorial/TutorialLayerViewModel.h"

#include "shell/tutorial/TutorialManager.h"

void TutorialLayerViewModel::Update(float) {
    if (TutorialManager::Instance)
        TutorialManager::Instance->Update();
}
