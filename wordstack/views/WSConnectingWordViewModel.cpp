// Selection label: the letters of the drag, and a background as wide as they are.
#include "wordstack/views/WSConnectingWordViewModel.h"

#include <cctype>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "wordstack/views/WSLetterBoardViewModel.h"

// Shows the letters of the current drag in upper case over a background sized to fit them. Awake
// finds the two child nodes and clears the label; Bind then subscribes to a board, whose selection
// updates each run OnSelectionChanged. Awake has to come first for letters to show, since it sets
// the pointers, and a missing child just leaves its part undrawn.
void WSConnectingWordViewModel::Awake() {
    Node& n = GetNode();
    if (Node* bg = n.Find("Background")) {
        backgroundRectTransform = bg;
        backgroundImage = bg->GetComponent<Image>();
    }
    if (Node* t = n.Find("Text"))
        wordText = t->GetComponent<Text>();
    if (!wordText || !backgroundRectTransform)
        Log::Error("WSConnectingWord: the label lacks Text or Background");
    OnSelectionChanged("");
}

void WSConnectingWordViewModel::Bind(WSLetterBoardViewModel& board) {
    _selection =
        board.OnUpdateSelectedLetters.Subscribe([this](const std::string& letters, ConnectActionStatus,
                                                       const std::string&) { OnSelectionChanged(letters); });
    OnSelectionChanged("");
}

void WSConnectingWordViewModel::OnSelectionChanged(const std::string& letters) {
    std::string shown = letters;
    for (char& c : shown)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (wordText)
        wordText->SetText(shown);
    // Measured after SetText, as the width depends on the new text. No letters give 0 without
    // padding, which hides the background below.
    const float width = shown.empty() || !wordText ? 0 : wordText->GetPreferredWidth() + BACKGROUND_PADDING;
    backgroundSize = {width, BACKGROUND_HEIGHT};
    if (backgroundRectTransform) {
        backgroundRectTransform->rect.sizeDelta = backgroundSize;
        backgroundRectTransform->SetActive(width > 0);
    }
}
