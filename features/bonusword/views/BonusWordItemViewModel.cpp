// A bonus word's tag.
#include "features/bonusword/views/BonusWordItemViewModel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"

// Shows a word in capitals on a tag sized to fit it, and opens the word's meaning on a tap. Awake
// finds the text and wires the button, so it must run before Init, which sets the word and the
// size.
void BonusWordItemViewModel::Awake() {
    if (Node* n = GetNode().Find("Word"))
        wordText = n->GetComponent<Text>();
    if (!wordText)
        Log::Error("BonusWordItemPrefab lacks its Word text");
    if (auto* button = GetNode().GetComponent<Button>())
        _tap = button->OnClick.Subscribe([this] {
            // Ignores taps before Init has set a word and while a meaning popup is already open.
            if (_word.empty() || PopupManager::Get().GetOpeningPopup(PopupType::POPUP_MEANING))
                return;
            PlaySfx(AudioID::BUTTON_CLICK);
            PopupManager::Get().OpenPopup(PopupType::POPUP_MEANING, {_word});
        });
}

void BonusWordItemViewModel::Init(const std::string& word) {
    _word = word;
    GetNode().SetName("BonusWord_" + word);
    std::string upper = word;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (wordText)
        wordText->SetText(upper);
    // Comes after SetText because GetSize measures the text: 144 units wide gives a tag of 200 by
    // 84.
    GetNode().rect.sizeDelta = GetSize();
}

Vec2 BonusWordItemViewModel::GetSize() const {
    const float width = wordText ? wordText->GetPreferredWidth() : 0;
    return {width + PADDING, HEIGHT};
}
