// The tutorial layer's frame: hands the step check to the manager.
#include "tutorial/TutorialLayerViewModel.h"

#include "tutorial/TutorialManager.h"

void TutorialLayerViewModel::Update(float) {
    TutorialManager::Get().Update();
}
