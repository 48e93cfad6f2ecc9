// The debug menu ("DebugMenu" in the asset table): a small open button with the frame rate, and a menu of
// cheat rows and tool panels over everything else. Only the development option of the binary loads it;
// F1 opens and closes it on a desktop keyboard. The panels' number fields type from the menu's keypad
// (a DebugKeypad beside this component).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devtools/DebugMenuEntry.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "foundation/Json.h"
#include "platform/Required.h"

class Button;
class DebugInputField;
class DebugKeypad;
class DebugRowScript;
class Node;
class Text;

class DebugMenuManager final : public Component {
public:
    static DebugMenuManager* Instance;
    static DebugMenuManager& Get() { return RequireInstance(Instance, "DebugMenuManager"); }

    void Configure(const Json& data);
    void Awake() override;
    void Update(float dt) override;
    ~DebugMenuManager() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Shows a panel made from one of the templates in place of the rows; the back button returns to them.
    void OpenPanel(const std::string& templateName);
    void ClosePanel();
    bool IsPanelOpen() const { return _panel != nullptr; }

    // The rows of the two lists: cheats, and the panels.
    std::vector<DebugMenuEntry> Menu1Entries();
    std::vector<DebugMenuEntry> Menu2Entries();

    // The line under the menu's title says what the last action did.
    void ShowStatus(const std::string& text);
    static void Say(const std::string& text);
    // The play buttons on screen read the account again (after a level move).
    static void RefreshPlayButtons();
    // After a move of that game's level: a level of it being played on screen is the level the player left,
    // so it goes home at once and nothing saves its board again (the next Play starts the moved-to level).
    static void LeaveLevelLeftBehind(GameType type);

    DebugInputField* FocusedField() const;

    // What the server-time panel set; nothing in the game reads it.
    int cheatServerTimeMinutes = 0;

private:
    void BuildRows(Node* list, const std::vector<DebugMenuEntry>& entries);
    void OnRowClicked(DebugRowScript& row);

    // Templates of the rows and panels: prefab names, read from the asset.
    std::string debugRowTemplate = "DebugRowPrefab";
    std::string debugLevelCurveTemplate = "DebugLevelCurvePrefab";
    std::string debugMoveToLevelTemplate = "DebugMoveToLevelPrefab";
    std::string debugChangeServerTimeTemplate = "DebugChangeServerTimePrefab";
    std::string debugChangeDailyQuestProgressTemplate = "DebugChangeDailyQuestProgressPrefab";
    std::string debugChangeFontSizeTemplate = "DebugChangeFontSizePrefab";

    Button* btnOpenDebugMenu = nullptr;  // components and nodes of the menu's own tree
    Text* fpsText = nullptr;
    Node* menuPanel = nullptr;
    Node* buttonsMenu1 = nullptr;
    Node* buttonsMenu2 = nullptr;
    Node* extraMenu = nullptr;
    Node* panelHost = nullptr;
    Node* keypad = nullptr;
    Text* statusText = nullptr;
    std::vector<DebugRowScript*> menu1List;
    float rowsTop = 80;  // where the first row of a list sits, and the gap between rows
    float rowSpacing = 20;
    std::optional<Color> menu2RowColor;
    Node* _panel = nullptr;          // the open panel, a child of `panelHost`
    DebugKeypad* _keypad = nullptr;  // on the menu's root: the panels' fields type with it
    float deltaTime = 0;
    float _fpsShownFor = 0;
    bool _duplicate = false;
    Subscription _boardLeftBehind;  // holds the game screen's save step while the left level goes
    SubscriptionBag _subs;
};
