// Live-selection label: text, pill width and colour, placement above the board.
#include "wordsearch/views/ConnectingWordViewModel.h"

#include <cctype>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"

namespace {
// Shows the live selection in upper case on a pill sized to its text, with letters in black or
// white, whichever contrasts more with the pill. Awake finds the nodes, Init subscribes to the
// board and clears the label, and from then on the board's events drive OnUpdateSelectedLetters.
// Awake has to run before Init: without the text and background the update returns at once and
// nothing is cleared.
std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold, so each byte goes
    // through unsigned char.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// White letters, or dark ones on the light line colours (yellow, green) where white would not read.
Color TextColorOn(Color background) {
    // Black, not navy: navy on the first line colour read at 4.05:1; black or white keeps every colour at
    // 4.5:1 or more.
    constexpr Color DARK = Color::Rgb255(0, 0, 0);
    const float l = Luminance(background);
    // Contrast ratios. At luminance 0.5 white gives 1.05 / 0.55, about 1.9, and black 0.55 / 0.05
    // = 11, so black wins.
    const float white = 1.05f / (l + 0.05f);
    const float dark = (l + 0.05f) / (Luminance(DARK) + 0.05f);
    return white >= dark ? Colors::WHITE : DARK;
}
}  // namespace

void ConnectingWordViewModel::Awake() {
    Node& n = GetNode();
    Node* bg = n.Find("Background");
    _background = bg ? bg->GetComponent<Image>() : n.GetComponent<Image>();
    Node* text = n.Find("WordText");
    _text = text ? text->GetComponent<Text>() : nullptr;
    if (_background)
        _background->GetNode().rect.sizeDelta = {0, BACKGROUND_HEIGHT};
}

void ConnectingWordViewModel::Init(BoardViewModel& board) {
    _board = &board;
    _letters =
        board.OnUpdateSelectedLetters.Subscribe([this](const std::optional<std::string>& letters, int index) {
            OnUpdateSelectedLetters(letters, index);
        });
    OnUpdateSelectedLetters(std::nullopt, 0);
    GetNode().StopAllRoutines();
    GetNode().StartRoutine(PlaceAboveBoard());
}

Routine ConnectingWordViewModel::PlaceAboveBoard() {
    co_await NextFrame();
    if (!_board)
        co_return;
    const Node& board = _board->GetNode();
    // Smaller y is higher on the canvas: a board top at 400 puts the label at 369.28.
    const float boardTop = board.WorldMatrix().Apply({0, board.LocalRect().y}).y;
    GetNode().SetWorldPosition({Scene::Get().CanvasSize().x / 2, boardTop - BOARD_GAP});
}

void ConnectingWordViewModel::OnUpdateSelectedLetters(const std::optional<std::string>& letters,
                                                      int wordIndex) {
    if (!_text || !_background)
        return;
    Node& bg = _background->GetNode();
    if (!letters || letters->empty()) {
        _text->SetText("");
        bg.rect.sizeDelta = {0, BACKGROUND_HEIGHT};
        return;
    }
    _text->SetText(Upper(*letters));
    // Measured after SetText, so the width is the new text's: 160 gives a pill 200 wide.
    bg.rect.sizeDelta = {_text->GetPreferredWidth() + BACKGROUND_PADDING, BACKGROUND_HEIGHT};
    // Clearing the label leaves _lastIndex alone, so a new selection with the same index keeps the
    // colours already set.
    if (wordIndex != _lastIndex) {
        _lastIndex = wordIndex;
        _background->color = ConnectLineSpriteViewModel::GetConnectingLineColor(wordIndex);
        _text->color = TextColorOn(_background->color);
    }
}
