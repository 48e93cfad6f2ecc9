// The layout editor's own screen (the development option --tool layout-editor): each level of the sheet in
// the data folder on the word-stack game view, with its id and theme, a jump to a level number, the next
// level, and a save of the board shown as the level's fixed layout. The board is for looking at: touches do
// not reach it, so the player's saved word-stack game is never touched.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"
#include "foundation/Json.h"
#include "wordstack/tools/WordStackLayoutEditorModel.h"

class DebugInputField;
class DebugKeypad;
class Node;
class Text;
class WordStackGameViewModel;

class WordStackLayoutEditorViewModel final : public Component {
public:
    void Configure(const Json& data);
    void Awake() override;
    void Start() override;
    ~WordStackLayoutEditorViewModel() override;

    // Shows line `level` of the sheet on the game view; false (the error shown) when it is not a level.
    bool LoadLevel(int level);
    void OnClickSaveButton();
    void OnClickNextButton();
    void OnClickMoveButton();

    WordStackLayoutEditorModel& Model() { return *_model; }
    WordStackGameViewModel* GameView() const { return _wordStackGameViewModel; }

private:
    void Show(bool loaded);
    void Say(const std::string& text, bool error);

    std::string _gameTemplate = "WordStackGamePrefab";
    std::unique_ptr<WordStackLayoutEditorModel> _model;
    WordStackGameViewModel* _wordStackGameViewModel =
        nullptr;                // on a child of `_gameHost`, rebuilt per level
    Node* _gameHost = nullptr;  // nodes and components of the screen
    Node* _keypadPanel = nullptr;
    Text* _levelText = nullptr;
    Text* _statusText = nullptr;
    DebugInputField* _inputField = nullptr;
    DebugKeypad* _keypad = nullptr;
    Color _statusColor = Colors::BLACK;
    Color _errorColor{0.75f, 0.1f, 0.15f, 1};
    SubscriptionBag _subs;
};
