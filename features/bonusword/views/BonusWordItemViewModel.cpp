// A bonus word's tag.
#include "features/bonusword/views/BonusWordItemViewModel.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/Log.h"

// Shows a bonus word in capitals on a tag sized to fit it; Awake must find the text before Init,
// otherwise the tag stays blank and only as wide as its padding.
void BonusWordItemViewModel::Awake() {
    if (Node* n = GetNode().Find("Word"))
        wordText = n->GetComponent<Text>();
    if (!wordText)
        Log::Error("BonusWordItemPrefab lacks its Word text");
}

void BonusWordItemViewModel::Init(const std::string& word) {
    std::string upper = word;
    // Taking unsigned char keeps bytes above 127 from reaching toupper as negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (wordText)
        wordText->SetText(upper);
    // Measured after SetText, so it fits the new word: a text width of 100 gives 156 by 84.
    GetNode().rect.sizeDelta = GetSize();
}

Vec2 BonusWordItemViewModel::GetSize() const {
    const float width = wordText ? wordText->GetPreferredWidth() : 0;
    return {width + PADDING, HEIGHT};
}
