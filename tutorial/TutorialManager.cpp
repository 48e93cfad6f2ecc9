// Running the tutorials: triggering, playing and completing steps, and the stored list of completed ids.
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "foundation/KeyConstants.h"
#include "platform/IKeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/ScreenManager.h"
#include "tutorial/TutorialArrowViewModel.h"
#include "tutorial/TutorialHighlightObject.h"
#include "tutorial/TutorialToastMessageViewModel.h"

// Runs one scripted tutorial at a time over the game's screens. A trigger copies the first
// matching entry of availableTutorials into currentTutorial, PlayStep builds the views of one
// step, and CompleteTutorialStep tears them down and moves on until the steps run out and the id
// is stored. Update, called once a frame, drops a tutorial whose screen changed, gives a step with
// nothing to tap a tappable dim layer, and runs popups held back while a tutorial was on. Taps,
// operations and game views can all call back into the manager in the middle of a step, so much of
// the code copies or moves its data before calling out.
TutorialManager* TutorialManager::Instance = nullptr;

namespace {
// Reads the stored list and drops empty pieces, so "a,,b" gives a and b. For "a," the second pass
// starts at 2, which equals the size; substr accepts that position and returns an empty piece,
// which is skipped. Empty text skips the loop and gives no ids.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t comma = text.find(',', start);
        const std::string id =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!id.empty())
            ids.push_back(id);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return ids;
}

// The inverse of SplitIds. Nothing is escaped, so an id must not contain a comma: "a,b" stored as
// one id would come back as two.
std::string JoinIds(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) {
        if (!out.empty())
            out += ',';
        out += id;
    }
    return out;
}
}  // namespace

// An unset variable leaves tutorials on. The comparison is exact and case-sensitive: "off" and "0"
// switch them off, while "OFF" or "false" does not.
TutorialManager::Settings TutorialManager::Settings::FromEnvironment() {
    Settings s;
    if (const char* v = std::getenv("WORDGAME_TUTORIALS"))
        s.enabled = std::string_view(v) != "off" && std::string_view(v) != "0";
    return s;
}

TutorialManager::TutorialManager(IKeyValueStore& store, const AccountManager& account, Node& root,
                                 Settings settings)
    : _store(store), _account(account) {
    Instance = this;
    // Must be filled before SetTutorialData runs at the end of the constructor, since that call
    // filters the content by these ids. A store without the key gives an empty list, so every
    // tutorial counts as not yet played.
    userCompletedTutorial = SplitIds(_store.FindString(KeyConstants::TUTORIAL).value_or(""));

    if (auto layer = MyAssetManager::Get().LoadObject(LAYER_ASSET)) {
        // The scene root takes ownership here and _layer stays a plain pointer; the destructor
        // detaches the node again.
        _layer = &root.AddChild(std::move(layer));
        _layer->rect.Stretch();
        _dim = _layer->Find("TutorialDim");
        arrowParent = _layer->Find("Arrows");
        _messageParent = _layer->Find("Messages");
    }
    if (_dim) {
        dimBackgroundButton = _dim->GetComponent<Button>();
        if (Node* hint = _dim->Find("TutorialTapToContinue"))
            dimTapToContinueText = hint->GetComponent<Text>();
    } else {
        Log::Errorf("{} has no TutorialDim; tutorials cannot dim the screen", LAYER_ASSET);
    }
    if (_layer) {
        // Registered on the layer node itself, so tutorial data can raise the game-end triggers by
        // sending a message to the layer's name.
        _ownOperations += RegisterOperation(*_layer, "OnGameWin", [this] { OnGameWin(); });
        _ownOperations += RegisterOperation(*_layer, "OnGameLose", [this] { OnGameLose(); });
    }
    // Without their own containers, arrows and messages go straight under the layer. If the layer
    // failed to load both stay null, and PlayStep then makes neither.
    if (!arrowParent)
        arrowParent = _layer;
    if (!_messageParent)
        _messageParent = _layer;
    HideDim();

    std::vector<TutorialData> data;
    if (!settings.enabled) {
        Log::Info("Tutorials are switched off (WORDGAME_TUTORIALS)");
    } else if (auto text = Services::Get().Files().ReadContent(CONTENT_FILE)) {
        data = TutorialContent::Parse(*text, CONTENT_FILE);
    } else {
        Log::Errorf("Tutorials {} are missing from the content; no tutorial will play", CONTENT_FILE);
    }
    SetTutorialData(std::move(data));
}

// The step's views are taken down while the layer is still attached, and the layer goes last.
// Instance is cleared only if it still points here, because a manager built later has already put
// itself there.
TutorialManager::~TutorialManager() {
    _dimClick.Reset();
    ClearStepViews();
    if (Instance == this)
        Instance = nullptr;
    if (_layer)
        _layer->DetachFromParent();
}

// Rebuilds the available list in content order, and that order decides which tutorial wins when
// several match one trigger. A running tutorial is a separate copy, so replacing the data leaves
// it playing.
void TutorialManager::SetTutorialData(std::vector<TutorialData> data) {
    tutorialData = std::move(data);
    availableTutorials.clear();
    for (const auto& t : tutorialData)
        if (std::ranges::find(userCompletedTutorial, t.id) == userCompletedTutorial.end())
            availableTutorials.push_back(t);
}

// ---------------------------------------------------------------- triggers

bool TutorialManager::IsThisTutorialActive(std::string_view id) const {
    return currentTutorial && currentTutorial->id == id;
}

// A trigger that arrives while a tutorial runs is dropped, not queued; a caller that needs it
// later must remember it, as _dailyQuestStartPending does. Matches tests the account's current
// level and word stack level, so an entry that fails now can still start on a later trigger.
void TutorialManager::TriggerTutorial(TutorialTriggerType type) {
    if (availableTutorials.empty())
        return;
    if (currentTutorial) {
        Log::Infof("Tutorial trigger {} dropped: {} is running", EnumName(type), currentTutorial->id);
        return;
    }
    for (const auto& t : availableTutorials) {
        if (t.triggerData.type != type || !t.triggerData.Matches(_account.Level(), _account.WordStackLevel()))
            continue;
        Log::Infof("Tutorial {} starts", t.id);
        currentTutorial = std::make_unique<TutorialData>(t);
        currentStep = 0;
        // Remembered so Update can notice that another screen has taken over and abandon the
        // tutorial.
        _screenAtStart = ScreenManager::Get().CurrentScreen();
        ProcessCurrentTutorial();
        // The loop must end here: a tutorial with no steps completes inside
        // ProcessCurrentTutorial, which erases it from the very list being walked and leaves t
        // dangling.
        return;
    }
}

void TutorialManager::OnEnterGame(GameMode mode, GameType type) {
    TriggerGameEntry(mode, type);
}

// The general trigger goes first and so has priority. On entering a BUTTERFLY game with a matching
// ENTER_GAME_SCREEN tutorial, that one starts and the ENTER_BUTTERFLY_GAME trigger is dropped; the
// butterfly tutorial stays available for a later entry. Word stack games are told apart by type,
// and their mode is not looked at.
void TutorialManager::TriggerGameEntry(GameMode mode, GameType type) {
    TriggerTutorial(TutorialTriggerType::ENTER_GAME_SCREEN);
    if (type == GameType::WORD_STACK) {
        TriggerTutorial(TutorialTriggerType::ENTER_WORD_STACK_GAME);
        return;
    }
    switch (mode) {
        case GameMode::NORMAL:
            TriggerTutorial(TutorialTriggerType::ENTER_NORMAL_GAME);
            break;
        case GameMode::BUTTERFLY:
            TriggerTutorial(TutorialTriggerType::ENTER_BUTTERFLY_GAME);
            break;
        case GameMode::TIME_PER_WORD:
            TriggerTutorial(TutorialTriggerType::ENTER_TIME_PER_WORD_GAME);
            break;
        case GameMode::TIME_PER_LEVEL:
            TriggerTutorial(TutorialTriggerType::ENTER_TIME_PER_LEVEL_GAME);
            break;
        case GameMode::HIDDEN_LETTER:
            TriggerTutorial(TutorialTriggerType::ENTER_HIDDEN_LETTER_GAME);
            break;
        case GameMode::TIME_CHALLENGE:
            TriggerTutorial(TutorialTriggerType::ENTER_TIME_CHALLENGE_GAME);
            break;
        default:
            break;
    }
}

void TutorialManager::OnEnterHome() {
    TriggerTutorial(TutorialTriggerType::ENTER_HOME);
    // If the home trigger has just started a tutorial, the flag stays set and the daily quest
    // waits for the next arrival home. Otherwise it is cleared before triggering, whether or not a
    // tutorial matches.
    if (_dailyQuestStartPending && !currentTutorial) {
        _dailyQuestStartPending = false;
        TriggerTutorial(TutorialTriggerType::NEW_DAILY_QUEST_START);
    }
}

void TutorialManager::OnNewDailyQuestStart() {
    // The quest starts as a level is set up, before the game's entrance: its tutorial waits for the next
    // arrival home, so it never takes the place of the game's own nor runs over a level's clock.
    _dailyQuestStartPending = true;
    if (ScreenManager::Get().CurrentScreenType() != ScreenType::SCREEN_GAME) {
        _dailyQuestStartPending = false;
        TriggerTutorial(TutorialTriggerType::NEW_DAILY_QUEST_START);
    }
}

void TutorialManager::OnGameWin() {
    TriggerTutorial(TutorialTriggerType::GAME_END_WIN);
}

void TutorialManager::OnGameLose() {
    TriggerTutorial(TutorialTriggerType::GAME_END_LOSE);
}

// ---------------------------------------------------------------- automatic popups

void TutorialManager::RunWhenNoTutorial(Subscription& holder, std::function<void()> action) {
    // Withdraws whatever this holder was still waiting for, so asking twice leaves one held
    // action, not two. It also covers the branch that runs the action at once.
    holder.Reset();
    if (Instance && Instance->HasActiveTutorial())
        holder = Instance->Hold(std::move(action));
    else if (action)
        action();
}

// Needs a running tutorial, since the log line reads its id; RunWhenNoTutorial checks that first.
// The subscription keeps only a weak reference to the map, so one that outlives the manager does
// nothing when it goes.
Subscription TutorialManager::Hold(std::function<void()> action) {
    const int id = _nextHeld++;
    Log::Infof("Tutorial {} runs: automatic popups wait for its end", currentTutorial->id);
    _held->emplace(id, std::move(action));
    return Subscription([weak = std::weak_ptr(_held), id] {
        if (auto held = weak.lock())
            held->erase(id);
    });
}

// Update calls this only while no tutorial runs. If a new one starts between the end of the last
// and the next frame, the flag stays set and the actions wait for that one too.
void TutorialManager::ReleaseHeldActions() {
    if (!_releaseHeld)
        return;
    _releaseHeld = false;
    // Taken first: an action may hold again (a tutorial it starts) or drop others.
    auto actions = std::move(*_held);
    // A moved-from map has unspecified contents, so it is emptied explicitly before the actions
    // can add new entries to it.
    _held->clear();
    for (auto& [id, action] : actions)
        if (action)
            action();
}

// ---------------------------------------------------------------- steps

void TutorialManager::ProcessCurrentTutorial() {
    if (!currentTutorial)
        return;
    if (currentStep < static_cast<int>(currentTutorial->actions.size()))
        PlayStep(currentTutorial->actions[static_cast<std::size_t>(currentStep)]);
    else
        CompleteTutorial();
}

void TutorialManager::PlayStep(const TutorialActionData& step) {
    // Comes before the highlights because Lift reads _dimTappable to decide what a tap on a lifted
    // element does.
    ShowDim(step.dimDisplay);

    if (step.toastMessageData) {
        if (!currentToastMessageViewModel && _messageParent)
            currentToastMessageViewModel =
                MyAssetManager::Get().LoadUnder<TutorialToastMessageViewModel>(TOAST_ASSET, *_messageParent);
        if (currentToastMessageViewModel) {
            currentToastMessageViewModel->SetMessage(LocalizedText(step.toastMessageData->localizationKey));
            PlaceToast(*step.toastMessageData);
        }
    }

    highlightObjects.clear();
    for (std::size_t i = 0; i < step.highlightData.size(); ++i) {
        const auto& h = step.highlightData[i];
        Node* target = FindSceneObject(h.objectName);
        if (!target) {
            Log::Error("Can't find object " + h.objectName);
            continue;
        }
        // The index is the position in the data, so a missing element leaves a gap: if the second
        // of three is not found, the others are lifted at 0 and 2.
        Lift(*target, h, static_cast<int>(i));
    }

    arrowViewModels.clear();
    for (const auto& a : step.arrows) {
        Node* target = FindSceneObject(a.targetObject);
        if (!target || !arrowParent)
            continue;
        if (auto* arrow =
                MyAssetManager::Get().LoadUnder<TutorialArrowViewModel>(ARROW_ASSET, *arrowParent)) {
            arrow->Init(a, *target);
            arrowViewModels.push_back(arrow);
        }
    }

    // A step whose end a game object owns (it is sent a start message it answers) may have nothing to tap.
    _stepEndsByGame = std::ranges::any_of(step.SendMessageData, [this](const TutorialSendMessageData& m) {
        return m.triggerType == TutorialMessageType::TUTORIAL_STEP_START && HasOperationsOn(m.objectName);
    });
    SendMessages(step, TutorialMessageType::TUTORIAL_STEP_START);
    ShowTapHint();
    // Checks at once, rather than a frame later, that the step can be ended by a tap.
    Update();
}

void TutorialManager::CompleteTutorialStep() {
    if (!currentTutorial)
        return;
    // The ended step is copied: a message it sends may start the next step or end the tutorial.
    const std::size_t index = static_cast<std::size_t>(currentStep);
    const TutorialActionData ended =
        index < currentTutorial->actions.size() ? currentTutorial->actions[index] : TutorialActionData{};
    // The step counter moves on and the old views go before the messages are sent, so an operation
    // sees the ended step already cleared.
    ++currentStep;
    ClearStepViews();
    const std::string runningId = currentTutorial->id;
    SendMessages(ended, TutorialMessageType::TUTORIAL_STEP_COMPLETE);
    // Compares ids instead of testing for null, because a message may have ended this tutorial and
    // started a different one, which must not be advanced from here.
    if (IsThisTutorialActive(runningId))
        ProcessCurrentTutorial();
}

void TutorialManager::CompleteTutorial() {
    if (!currentTutorial)
        return;
    // Copied because the reset below destroys the tutorial, while the log still needs the id.
    const std::string id = currentTutorial->id;
    if (std::ranges::find(userCompletedTutorial, id) == userCompletedTutorial.end()) {
        userCompletedTutorial.push_back(id);
        _store.SetString(KeyConstants::TUTORIAL, JoinIds(userCompletedTutorial));
        // Written out straight away, so the completion does not depend on a later save.
        _store.Flush();
    }
    std::erase_if(availableTutorials, [&](const TutorialData& t) { return t.id == id; });
    currentTutorial.reset();
    currentStep = 0;
    _stepEndsByGame = false;
    // Only sets a flag: held popups run from Update on a later frame, not inside the tap or
    // message that ended the tutorial.
    _releaseHeld = true;
    Log::Infof("Tutorial {} completed", id);
    HideDim();
}

void TutorialManager::AbandonTutorial() {
    if (!currentTutorial)
        return;
    // Not recorded: it stays available and plays from its first step on its next trigger.
    Log::Infof("Tutorial {} left unfinished: its screen went", currentTutorial->id);
    // Needed here because the step is cut off midway; on the normal path CompleteTutorialStep has
    // already cleared the views before CompleteTutorial runs.
    ClearStepViews();
    currentTutorial.reset();
    currentStep = 0;
    _stepEndsByGame = false;
    _releaseHeld = true;
    HideDim();
}

void TutorialManager::ClearStepViews() {
    if (currentToastMessageViewModel)
        currentToastMessageViewModel->GetNode().Destroy();
    currentToastMessageViewModel = nullptr;
    // Restoring may run callbacks of the elements; the list is taken first.
    auto highlights = std::move(highlightObjects);
    highlightObjects.clear();
    for (auto* h : highlights)
        h->Restore();
    for (auto* a : arrowViewModels)
        a->GetNode().Destroy();
    arrowViewModels.clear();
}

// Keeps Update and ClearStepViews from following a pointer to a destroyed component. A highlight
// not in the list is ignored.
void TutorialManager::ForgetHighlight(const TutorialHighlightObject* highlight) {
    std::erase(highlightObjects, highlight);
}

void TutorialManager::ShowDim(TutorialDimDisplay display) {
    if (!_dim)
        return;
    _dim->SetActive(true);
    switch (display) {
        case TutorialDimDisplay::ACTIVE_CLICKABLE:
            _dimTappable = true;
            if (dimTapToContinueText)
                dimTapToContinueText->GetNode().SetActive(true);
            break;
        case TutorialDimDisplay::ACTIVE_NON_CLICKABLE:
            _dimTappable = false;
            if (dimTapToContinueText)
                dimTapToContinueText->GetNode().SetActive(false);
            break;
        // Leaves _dimTappable as the previous step set it: after an ACTIVE_CLICKABLE step, a NONE
        // step can still be tapped anywhere. For a first step it is false, as HideDim left it.
        case TutorialDimDisplay::NONE:
            break;
    }
    // The old subscription is dropped before a new one is made, so one tap on the dim layer ends
    // one step however often ShowDim runs.
    _dimClick.Reset();
    if (_dimTappable && dimBackgroundButton)
        _dimClick = dimBackgroundButton->OnClick.Subscribe([this] { CompleteTutorialStep(); });
}

void TutorialManager::HideDim() {
    _dimClick.Reset();
    _dimTappable = false;
    if (_dim)
        _dim->SetActive(false);
}

void TutorialManager::Update() {
    if (!currentTutorial) {
        ReleaseHeldActions();
        return;
    }
    if (ScreenManager::Get().CurrentScreen() != _screenAtStart) {
        AbandonTutorial();
        return;
    }
    // Either a tap anywhere or a game object can end this step, so the lifted elements need no
    // check.
    if (_dimTappable || _stepEndsByGame)
        return;
    const bool canTap = std::ranges::any_of(highlightObjects, [](const TutorialHighlightObject* h) {
        return h->Data().clickable && h->CanBeTapped();
    });
    if (canTap)
        return;
    // Nothing left that ends the step (a missing or hidden element): the dim layer takes the tap instead.
    Log::Warningf("Tutorial {} step {}: nothing to tap; a tap anywhere continues", currentTutorial->id,
                  currentStep);
    // Sets _dimTappable, so later frames return at the test above and this fallback is not
    // repeated for the step.
    ShowDim(TutorialDimDisplay::ACTIVE_CLICKABLE);
    ShowTapHint();
}

// Shows the hint in one place: on the message box if the step has one, otherwise on the dim layer.
// It has to run after ShowDim, which switches the dim layer's own text without looking at the box.
void TutorialManager::ShowTapHint() {
    const bool onBox = currentToastMessageViewModel != nullptr;
    if (onBox)
        currentToastMessageViewModel->ShowTapHint(_dimTappable);
    if (dimTapToContinueText)
        dimTapToContinueText->GetNode().SetActive(_dimTappable && !onBox);
}

// With no relative object, localPosition is the anchored position itself. With one, the box keeps
// its x, takes the height of the object's centre and is then shifted: a localPosition of (0, -200)
// adds -200 to the anchored y. If the named object isn't shown, the box stays where its asset put
// it.
void TutorialManager::PlaceToast(const TutorialToastMessageData& data) {
    Node& box = currentToastMessageViewModel->GetNode();
    const Vec2 offset{data.localPosition.x, data.localPosition.y};
    if (data.relativeObject.empty()) {
        box.rect.anchoredPosition = offset;
    } else if (Node* relative = FindSceneObject(data.relativeObject)) {
        box.SetWorldPosition({box.WorldPosition().x, relative->WorldCenter().y});
        box.rect.anchoredPosition += offset;
    }
    currentToastMessageViewModel->RebuildLayout();
}

void TutorialManager::SendMessages(const TutorialActionData& step, TutorialMessageType when) {
    for (const auto& m : step.SendMessageData) {
        if (m.triggerType != when)
            continue;
        Node* object = FindSceneObject(m.objectName);
        if (!object)
            continue;
        // Copied: an operation may register or withdraw others.
        std::vector<std::function<void()>> runs;
        // Matches on the node found as well as the function name, so objects that share a function
        // name are told apart. The map is ordered by registration number, so operations run in the
        // order they were registered.
        for (const auto& [n, op] : *_operations)
            if (op.object == object && op.functionName == m.functionName)
                runs.push_back(op.run);
        if (runs.empty())
            Log::Warningf("Tutorial message {} to {}: no such operation; skipped", m.functionName,
                          m.objectName);
        for (auto& run : runs)
            run();
    }
}

// ---------------------------------------------------------------- what game views use

void TutorialManager::HighlightObjects(const std::vector<Node*>& objects, const TutorialHighlightData& data) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i])
            continue;
        Lift(*objects[i], data, static_cast<int>(i));
    }
}

void TutorialManager::OverrideToastMessage(const std::string& text) {
    if (currentToastMessageViewModel)
        currentToastMessageViewModel->SetMessage(text);
}

void TutorialManager::ReleaseStepToTaps() {
    if (!currentTutorial)
        return;
    // With the flag cleared, Update no longer returns early and makes the dim layer tappable
    // unless a lifted element can already be tapped.
    _stepEndsByGame = false;
    Update();
}

// Numbers are not reused, so an old subscription cannot erase a newer operation. The object
// pointer serves only for comparison with the node a message finds.
Subscription TutorialManager::RegisterOperation(Node& object, const std::string& functionName,
                                                std::function<void()> operation) {
    const int id = _nextOperation++;
    _operations->emplace(id, Operation{&object, functionName, std::move(operation)});
    return Subscription([weak = std::weak_ptr(_operations), id] {
        if (auto ops = weak.lock())
            ops->erase(id);
    });
}

bool TutorialManager::HasOperationsOn(std::string_view objectName) const {
    Node* object = FindSceneObject(objectName);
    return object &&
           std::ranges::any_of(*_operations, [&](const auto& e) { return e.second.object == object; });
}

// Searches everything under the layer's parent, not just the tutorial's own nodes. Hidden and
// destroyed nodes are passed over, so with two nodes of one name the first shown one is taken, and
// a hidden element counts as missing.
Node* TutorialManager::FindSceneObject(std::string_view name) const {
    if (name.empty() || !_layer || !_layer->Parent())
        return nullptr;
    Node* found = nullptr;
    _layer->Parent()->Walk([&](Node& n) {
        if (!found && n.Name() == name && n.ActiveInHierarchy() && !n.IsDestroyed())
            found = &n;
    });
    return found;
}

// A disabled highlight counts as free and is enabled again; one still enabled is in use and is
// passed over. Without the reuse, an element lifted in many steps would collect a new component
// each time.
TutorialHighlightObject& TutorialManager::HighlightOn(Node& target) {
    // The engine keeps components for the life of their node: a highlight once removed is reused.
    for (const auto& c : target.Components())
        if (auto* h = dynamic_cast<TutorialHighlightObject*>(c.get()); h && !h->enabled) {
            h->enabled = true;
            return *h;
        }
    return target.AddComponent<TutorialHighlightObject>();
}

void TutorialManager::Lift(Node& target, const TutorialHighlightData& data, int index) {
    // "Tap anywhere" holds on the lifted elements too. A button does what it does and continues (and so
    // does a tap beside the buttons of a panel); anything else lets the tap through to the dim layer, so
    // its own touches (a board's drag finding a word the next step would point at) wait for the step to end.
    const bool tapAnywhere = _dimTappable && !data.clickable;
    const bool viaButton = tapAnywhere && TutorialHighlightObject::HasOwnButton(target);
    TutorialHighlightData lifted = data;
    if (viaButton)
        lifted.clickable = true;
    auto& highlight = HighlightOn(target);
    highlight.Init(lifted, index, [this] { CompleteTutorialStep(); });
    highlightObjects.push_back(&highlight);
    if (viaButton)
        highlight.AlsoContinueOnItsArea();
    else if (tapAnywhere)
        highlight.PassTapsThrough();
}

std::string TutorialManager::LocalizedText(const std::string& key) const {
    return LocalizationManager::Get().GetLocalizedValue(key);
}
