// The butterfly word's marker.
#include "wordsearch/views/TargetWordViewModel.h"

#include "engine/Node.h"

// Fits the marker around its word, so a text of 100 by 30 gets a marker of 120 by 40.
void TargetWordViewModel::Init(float width, float height) {
    GetNode().rect.sizeDelta = {width + PADDING_WIDTH, height + PADDING_HEIGHT};
}

void TargetWordViewModel::DestroyMe() {
    GetNode().Destroy();
}
