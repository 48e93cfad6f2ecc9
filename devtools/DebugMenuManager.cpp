// The debug menu: its single instance, the rows, the panels, the keypad and the frame-rate text.
#include "devtools/DebugMenuManager.h"

#include <fmt/format.h>

#include "devtools/DebugBind.h"
#include "devtools/DebugCheats.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugKeypad.h"
#include "devtools/DebugRowScript.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "screens/ButtonChallengeLevelViewModel.h"
#include "screens/ButtonLevelViewModel.h"
#include "screens/GameScreenViewModel.h"
#include "shell/ScreenManager.h"
#include "wordsearch/views/WordSearchGameViewModel.h"
#include "wordstack/views/ButtonWordStackLevelViewModel.h"

// Runs the debug menu: it builds two lists of rows from entries, shows one tool panel at a time in
// their place, and reports results on a status line. Configure has to come before Awake, which
// uses the template names and spacing to build the rows. A row tap runs its entry's function,
// which either performs a cheat or opens a panel. Opening and closing a panel also moves the
// keypad's focus, and closing the menu closes its panel. The first menu to wake holds this pointer
// until it is destroyed.
DebugMenuManager* DebugMenuManager::Instance = nullptr;

namespace {
constexpr float FPS_REFRESH_SECONDS = 0.5f;

// "Win level" gives the row node "RowWinLevel", the name scripts tap.
std::string RowName(const std::string& entryName) {
    std::string name = "Row";
    bool upper = true;
    for (const char c : entryName) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            upper = true;
            continue;
        }
        // Each run of other characters makes the next letter a capital, so the colon and space in
        // "Fake ad: reward" count once and the name is "RowFakeAdReward". Scripts depend on these
        // names, so a changed entry text changes what they must tap.
        name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return name;
}
}  // namespace

// A key missing from the data leaves the member's default in place.
void DebugMenuManager::Configure(const Json& data) {
    debugRowTemplate = PrefabRead::String(data, "debugRowTemplate", debugRowTemplate);
    debugLevelCurveTemplate = PrefabRead::String(data, "debugLevelCurveTemplate", debugLevelCurveTemplate);
    debugMoveToLevelTemplate = PrefabRead::String(data, "debugMoveToLevelTemplate", debugMoveToLevelTemplate);
    debugChangeServerTimeTemplate =
        PrefabRead::String(data, "debugChangeServerTimeTemplate", debugChangeServerTimeTemplate);
    debugChangeDailyQuestProgressTemplate = PrefabRead::String(data, "debugChangeDailyQuestProgressTemplate",
                                                               debugChangeDailyQuestProgressTemplate);
    debugChangeFontSizeTemplate =
        PrefabRead::String(data, "debugChangeFontSizeTemplate", debugChangeFontSizeTemplate);
    rowsTop = PrefabRead::Float(data, "rowsTop", rowsTop);
    rowSpacing = PrefabRead::Float(data, "rowSpacing", rowSpacing);
    // Without this key the colour stays unset, and BuildRows leaves the template's own colour on
    // the second list.
    if (data.contains("menu2RowColor"))
        menu2RowColor = PrefabRead::ReadColor(data["menu2RowColor"], Colors::WHITE);
}

void DebugMenuManager::Awake() {
    if (Instance && Instance != this) {
        // A second menu returns before it has bound or subscribed to anything. The flag keeps
        // Update from doing work, such as answering F1, should it still run on this component.
        _duplicate = true;
        GetNode().Destroy();  // the first menu stays for the whole run
        return;
    }
    Instance = this;
    Node& root = GetNode();
    btnOpenDebugMenu = DebugBind::Part<Button>(root, "BtnOpenDebugMenu");
    fpsText = DebugBind::Part<Text>(root, "FpsText");
    menuPanel = root.Find("MenuPanel");
    buttonsMenu1 = root.Find("ButtonsMenu1");
    buttonsMenu2 = root.Find("ButtonsMenu2");
    extraMenu = root.Find("ExtraMenu");
    panelHost = root.Find("PanelHost");
    keypad = root.Find("Keypad");
    statusText = DebugBind::Part<Text>(root, "DebugStatusText");
    // The menu goes on after this error, which is why the methods below test these pointers before
    // they use them.
    if (!menuPanel || !buttonsMenu1 || !buttonsMenu2 || !extraMenu || !panelHost)
        Log::Error("DebugMenu is missing its menu panel, lists or panel host");

    _subs += DebugBind::OnClick(root, "BtnOpenDebugMenu", [this] { IsOpen() ? Close() : Open(); });
    _subs += DebugBind::OnClick(root, "DebugCloseButton", [this] { Close(); });
    _subs += DebugBind::OnClick(root, "DebugBackButton", [this] { ClosePanel(); });
    // This is the component that routes keys to a field, while `keypad` is the node OpenPanel
    // shows or hides.
    _keypad = root.GetComponent<DebugKeypad>();
    if (!_keypad)
        Log::Error("DebugMenu has no DebugKeypad on its root");

    BuildRows(buttonsMenu1, Menu1Entries());
    BuildRows(buttonsMenu2, Menu2Entries());
    if (menuPanel)
        menuPanel->SetActive(false);
    if (extraMenu)
        extraMenu->SetActive(false);
    ShowStatus("");
}

DebugMenuManager::~DebugMenuManager() {
    // A duplicate being destroyed must leave the first menu's pointer alone.
    if (Instance == this)
        Instance = nullptr;
}

std::vector<DebugMenuEntry> DebugMenuManager::Menu1Entries() {
    // The game cheats close the menu so that what they did can be seen.
    auto cheat = [this](std::string (*run)()) {
        // The returned function holds copies of `this` and the cheat's pointer, so it works after
        // this method has returned. Closing does not reset the status line, so the result can
        // still be read when the menu is next opened.
        return [this, run] {
            ShowStatus(run());
            Close();
        };
    };
    return {
        {"Solve one word", cheat(&DebugCheats::SolveOneWord)},
        {"Win level", cheat(&DebugCheats::WinLevel)},
        {"Lose level", cheat(&DebugCheats::LoseLevel)},
        {"New daily quest", [this] { ShowStatus(DebugCheats::GenerateQuest()); }},
        {"Reset daily gift", [this] { ShowStatus(DebugCheats::ResetDailyGift()); }},
        {"Fake ad: reward", [this] { ShowStatus(DebugCheats::FakeRewardAds(true)); }},
        {"Fake ad: failure", [this] { ShowStatus(DebugCheats::FakeRewardAds(false)); }},
    };
}

std::vector<DebugMenuEntry> DebugMenuManager::Menu2Entries() {
    // The name is captured by value, so a row keeps the template it was built with.
    auto panel = [this](const std::string& name) { return [this, name] { OpenPanel(name); }; };
    return {
        {"Move to level", panel(debugMoveToLevelTemplate)},
        {"Quest progress", panel(debugChangeDailyQuestProgressTemplate)},
        {"Font size", panel(debugChangeFontSizeTemplate)},
        {"Server time", panel(debugChangeServerTimeTemplate)},
        {"Easing curves", panel(debugLevelCurveTemplate)},
    };
}

void DebugMenuManager::BuildRows(Node* list, const std::vector<DebugMenuEntry>& entries) {
    if (!list)
        return;
    // The index sets how far a row is moved down. With the default top of 80 and gap of 20, a
    // template 100 tall puts the rows at 80, 200 and 320 beyond its own position.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DebugMenuEntry& entry = entries[i];
        auto tree = Prefabs::Instantiate(debugRowTemplate);
        if (!tree)
            return;  // logged by the loader
        tree->SetName(RowName(entry.name));
        Node& node = list->AddChild(std::move(tree));
        auto* row = node.GetComponent<DebugRowScript>();
        if (!row) {
            Log::Errorf("{} has no DebugRowScript", debugRowTemplate);
            // The node is already in the list by now, so it has to be removed again.
            node.Destroy();
            return;
        }
        // Rows stack downwards from the list's top, as far apart as the template is tall plus a gap.
        node.rect.anchoredPosition.y +=
            rowsTop + (node.rect.sizeDelta.y + rowSpacing) * static_cast<float>(i);
        if (list == buttonsMenu2 && menu2RowColor)
            if (auto* image = node.GetComponent<Image>())
                image->color = *menu2RowColor;
        row->Init(entry, [this](DebugRowScript& r) { OnRowClicked(r); });
        if (list == buttonsMenu1)
            menu1List.push_back(row);
    }
}

void DebugMenuManager::OnRowClicked(DebugRowScript& row) {
    Log::Info("DebugMenu " + row.EntryData().name);
    // The function is copied before it runs, so the call does not depend on the row's entry
    // staying unchanged. An entry without a function is only logged.
    if (auto method = row.EntryData().method)
        method();
}

void DebugMenuManager::Open() {
    // An open menu is left as it is, so the opening animation is not triggered twice.
    if (!menuPanel || IsOpen())
        return;
    menuPanel->SetActive(true);
    if (Node* card = menuPanel->Find("DebugCard"))
        if (auto* animator = card->GetComponent<Animator>())
            animator->SetTrigger("Open");
}

void DebugMenuManager::Close() {
    // Closing the panel first brings the row lists back, so the next Open starts with them and not
    // with an old tool.
    ClosePanel();
    if (menuPanel)
        menuPanel->SetActive(false);
}

bool DebugMenuManager::IsOpen() const {
    // The panel node's own active flag is the only record of whether the menu is open.
    return menuPanel && menuPanel->ActiveSelf();
}

void DebugMenuManager::OpenPanel(const std::string& templateName) {
    // The old panel goes before the new one is loaded. If the template is missing, the rows are
    // therefore back on screen with the message above them.
    ClosePanel();
    if (!panelHost)
        return;
    auto tree = Prefabs::Instantiate(templateName);
    if (!tree) {
        ShowStatus(templateName + " is missing");
        return;
    }
    tree->rect.Stretch();
    // The host takes over the tree, and `_panel` only points into it until ClosePanel clears it.
    _panel = &panelHost->AddChild(std::move(tree));
    if (buttonsMenu1)
        buttonsMenu1->SetActive(false);
    if (buttonsMenu2)
        buttonsMenu2->SetActive(false);
    if (extraMenu)
        extraMenu->SetActive(true);
    // The first field takes the keypad at once; a panel without fields has no keypad.
    auto* field = _panel->GetComponentInChildren<DebugInputField>();
    if (keypad)
        keypad->SetActive(field != nullptr);
    // For a panel without fields this passes null, which leaves the keypad without a target.
    if (_keypad)
        _keypad->Focus(field);
}

void DebugMenuManager::ClosePanel() {
    // The focus is released while the field still exists, because the keypad redraws the field it
    // lets go. The rest also works with no panel open and simply shows the rows.
    if (_keypad)
        _keypad->Focus(nullptr);
    if (_panel) {
        _panel->Destroy();
        _panel = nullptr;
    }
    if (extraMenu)
        extraMenu->SetActive(false);
    if (buttonsMenu1)
        buttonsMenu1->SetActive(true);
    if (buttonsMenu2)
        buttonsMenu2->SetActive(true);
}

void DebugMenuManager::ShowStatus(const std::string& text) {
    // An empty text stands for the idle line, which Awake uses to set the first status.
    if (statusText)
        statusText->SetText(text.empty() ? "Cheats and tools for testing" : text);
}

void DebugMenuManager::Say(const std::string& text) {
    // Without a menu the message is dropped, so panels can report without checking for one.
    if (Instance)
        Instance->ShowStatus(text);
}

void DebugMenuManager::RefreshPlayButtons() {
    // No list of play buttons is kept; the whole scene is searched on each call, and a node is
    // tested for the three kinds separately.
    Scene::Get().Root().Walk([](Node& node) {
        if (auto* b = node.GetComponent<ButtonLevelViewModel>())
            b->Refresh();
        if (auto* b = node.GetComponent<ButtonChallengeLevelViewModel>())
            b->Refresh();
        if (auto* b = node.GetComponent<ButtonWordStackLevelViewModel>())
            b->Refresh();
    });
}

void DebugMenuManager::LeaveLevelLeftBehind(GameType type) {
    GameScreenViewModel* screen = GameScreenViewModel::Instance;
    // Only a running level of the moved game is left. A level of another type keeps its screen and
    // its saving.
    if (!Instance || !screen || screen->GetNode().IsDestroyed() || screen->CurrentGameType() != type ||
        screen->IsLevelEnding())
        return;  // a level's end has nothing to save, and its next level is the account's
    // The daily puzzle is no level of the ladder and is never saved.
    if (auto* view = dynamic_cast<WordSearchGameViewModel*>(screen->GameView()); view && view->IsDailyLevel())
        return;
    // Its save step is taken over by one that saves nothing, until the next game screen joins.
    Instance->_boardLeftBehind = AccountManager::Get().Cascade().Join(SaveStep::GAME_SCREEN, [] {});
    // The empty save step must already be in place here, or leaving the screen could still store
    // the old board.
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
    Log::Info("DebugMenu: the level on screen was left; back home");
}

DebugInputField* DebugMenuManager::FocusedField() const {
    // Null means either that there is no keypad or that no field has the focus.
    return _keypad ? _keypad->Focused() : nullptr;
}

void DebugMenuManager::Update(float dt) {
    if (_duplicate)
        return;
    // A running average that moves a tenth of the way to each new frame time, so one slow frame
    // barely shifts the number. It starts at 0, so the first readings come out high: after 30
    // frames of 1/60 s it has covered about 96 percent, which reads as about 63 fps.
    deltaTime += (dt - deltaTime) * 0.1f;
    _fpsShownFor += dt;
    // The text changes at most twice a second to stay readable, and the last test keeps the
    // division below from using 0.
    if (fpsText && _fpsShownFor >= FPS_REFRESH_SECONDS && deltaTime > 0) {
        _fpsShownFor = 0;
        fpsText->SetText(fmt::format("{:.0f} fps", 1.f / deltaTime));
    }
    const Input& input = Scene::Get().GetInput();
    if (input.KeyPressed("F1"))
        IsOpen() ? Close() : Open();
}
