// The layout editor screen: the sheet's levels on a fresh word-stack game view each, and their layouts saved.
#include "devtools/WordStackLayoutEditorViewModel.h"

#include <fmt/format.h>

#include "devtools/DebugBind.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugKeypad.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "wordsearch/DictionaryManager.h"
#include "wordstack/views/WordStackGameViewModel.h"

// The present member values are passed as fallbacks, so the defaults in the class serve for keys
// the prefab leaves out.
void WordStackLayoutEditorViewModel::Configure(const Json& data) {
    _gameTemplate = PrefabRead::String(data, "gameTemplate", _gameTemplate);
    _errorColor = PrefabRead::ReadColor(data.value("errorColor", Json()), _errorColor);
}

void WordStackLayoutEditorViewModel::Awake() {
    Node& screen = GetNode();
    _model = std::make_unique<WordStackLayoutEditorModel>(Services::Get().Files().DataFolder());
    _gameHost = screen.Find("GameHost");
    _keypadPanel = screen.Find("KeypadPanel");
    _levelText = DebugBind::Part<Text>(screen, "LevelText");
    _statusText = DebugBind::Part<Text>(screen, "StatusText");
    _inputField = DebugBind::Part<DebugInputField>(screen, "LevelInput");
    _keypad = screen.GetComponent<DebugKeypad>();
    if (!_gameHost)
        Log::Error("WordStackLayoutEditorPrefab has no GameHost");
    // Taken before any message is shown, since `Say` overwrites the text's colour and needs this
    // one to return from the error colour.
    if (_statusText)
        _statusColor = _statusText->color;
    _subs += DebugBind::OnClick(screen, "SaveButton", [this] { OnClickSaveButton(); });
    _subs += DebugBind::OnClick(screen, "NextButton", [this] { OnClickNextButton(); });
    _subs += DebugBind::OnClick(screen, "MoveButton", [this] { OnClickMoveButton(); });
    // The keypad comes up while the level field has the keys.
    if (_keypad)
        _subs += _keypad->OnFocusChanged.Subscribe([this](DebugInputField* field) {
            // A null field means that no field has the focus any more, which hides the panel.
            if (_keypadPanel)
                _keypadPanel->SetActive(field != nullptr);
        });
    // The handler above acts only on a change of focus, so the starting state is set by hand.
    if (_keypadPanel)
        _keypadPanel->SetActive(false);
}

WordStackLayoutEditorViewModel::~WordStackLayoutEditorViewModel() {
    // The handlers hold `this`, so they are dropped before any member is destroyed.
    _subs.Clear();
}

void WordStackLayoutEditorViewModel::Start() {
    LoadLevel(_model->LevelToLoad());
}

bool WordStackLayoutEditorViewModel::LoadLevel(int level) {
    const bool loaded = _model->LoadLevel(level);
    Show(loaded);
    return loaded;
}

// Common end of each way to a level: start, next and jump. The model has already tried to load,
// and `loaded` is its answer.
void WordStackLayoutEditorViewModel::Show(bool loaded) {
    // Each level gets a new game view, so nothing of the last one (tiles on their way, a win) carries over.
    if (_wordStackGameViewModel) {
        // The pointer is cleared along with the node, because null is how `OnClickSaveButton`
        // knows that no board is shown.
        _wordStackGameViewModel->GetNode().Destroy();
        _wordStackGameViewModel = nullptr;
    }
    // Leaves before the parser is dereferenced further down; the label is made from the level
    // number alone.
    if (!loaded) {
        if (_levelText)
            _levelText->SetText(fmt::format("Level {}", _model->LevelToLoad()));
        Say(_model->Error(), true);
        return;
    }
    if (_levelText)
        _levelText->SetText(_model->LevelText());
    if (_gameHost) {
        if (auto tree = Prefabs::Instantiate(_gameTemplate)) {
            tree->rect.Stretch();
            // `tree` is empty after the move, so the view is looked up through the node that
            // `AddChild` returns.
            Node& node = _gameHost->AddChild(std::move(tree));
            _wordStackGameViewModel = node.GetComponent<WordStackGameViewModel>();
            // The editor shows boards; it has no boosts to offer.
            if (Node* boosts = node.Find("BoostPanel"))
                boosts->SetActive(false);
        }
        // Reached both when the prefab could not be built and when it lacks the component.
        if (!_wordStackGameViewModel)
            Log::Errorf("{} has no WordStackGameViewModel", _gameTemplate);
    }
    if (_wordStackGameViewModel)
        _wordStackGameViewModel->StartLevel(*_model->CurrentLevelParser()->LevelModel, nullptr,
                                            DictionaryManager::Instance);
    const bool fixed = _model->CurrentLevelParser()->LevelModel->HasPrefixLayout();
    Say(fmt::format("Line {} of {}: {}", _model->LevelToLoad(), _model->CsvFilePath().filename().string(),
                    fixed ? "its fixed layout" : "a generated board"),
        false);
}

void WordStackLayoutEditorViewModel::OnClickSaveButton() {
    // Dropping the focus also hides the keypad panel, through the handler set in `Awake`.
    if (_keypad)
        _keypad->Focus(nullptr);
    // Saving needs both the level's parsed line and a live view to read the board from; after a
    // failed load the view is null and the save stops here.
    if (!_model->CurrentLevelParser() || !_wordStackGameViewModel) {
        Say("No level is shown: nothing saved", true);
        return;
    }
    if (_model->Save(_wordStackGameViewModel->SaveCurrentLayout()))
        Say(fmt::format("Saved the board as the layout of line {}", _model->LevelToLoad()), false);
    else
        Say(_model->Error(), true);
}

void WordStackLayoutEditorViewModel::OnClickNextButton() {
    if (_keypad)
        _keypad->Focus(nullptr);
    // There is no upper limit here: past the last line the model's refusal reaches the status text
    // through `Show`.
    LoadLevel(_model->LevelToLoad() + 1);
}

void WordStackLayoutEditorViewModel::OnClickMoveButton() {
    // Copied before the focus goes, so nothing the field does on losing it can alter the number
    // asked for.
    const std::string text = _inputField ? _inputField->GetText() : "";
    if (_keypad)
        _keypad->Focus(nullptr);
    // The model takes the raw text and reports whether a level was loaded, so `Show` is called
    // directly; going through `LoadLevel` would load a second time.
    Show(_model->OnClickMoveButton(text));
}

void WordStackLayoutEditorViewModel::Say(const std::string& text, bool error) {
    if (!_statusText)
        return;
    // Set on every message, so a normal one after an error gets its own colour back.
    _statusText->color = error ? _errorColor : _statusColor;
    _statusText->SetText(text);
}
