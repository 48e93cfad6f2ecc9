// The tutorials: which one runs, its steps on screen (dim layer, message box, lifted elements, arrows,
// messages to game objects), and the ids of those completed, stored under "tut".
//
// Sections: triggers; steps; what game views use; state for tests and tools.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "platform/Required.h"
#include "tutorial/TutorialData.h"

class AccountManager;
class Button;
class IKeyValueStore;
class Node;
class Text;
class TutorialArrowViewModel;
class TutorialHighlightObject;
class TutorialToastMessageViewModel;

class TutorialManager final {
public:
    static constexpr const char* CONTENT_FILE = "Tutorials/Tutorials.json";
    static constexpr const char* LAYER_ASSET = "TutorialLayerPrefab";
    static constexpr const char* TOAST_ASSET = "TutorialToastMessage";
    static constexpr const char* ARROW_ASSET = "TutorialArrow";

    struct Settings {
        // WORDGAME_TUTORIALS=off: no tutorial plays (test runs that drive the screens as they are).
        bool enabled = true;
        static Settings FromEnvironment();
    };

    // Reads the completed ids from `store` and the tutorials of the content; builds the (hidden) dim layer
    // under `root`.
    TutorialManager(IKeyValueStore& store, const AccountManager& account, Node& root,
                    Settings settings = Settings::FromEnvironment());
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    static TutorialManager* Instance;

    static TutorialManager& Get() { return RequireInstance(Instance, "TutorialManager"); }

    // ---- triggers
    bool HasActiveTutorial() const { return currentTutorial != nullptr; }
    bool IsThisTutorialActive(std::string_view id) const;
    // Starts the first available tutorial of this trigger whose level test passes, unless one runs.
    void TriggerTutorial(TutorialTriggerType type);
    void OnEnterGame(GameMode mode, GameType type);
    void OnEnterHome();
    void OnNewDailyQuestStart();
    void OnGameWin();
    void OnGameLose();

    // ---- automatic popups
    // Runs `action` at once when no tutorial runs; otherwise holds it until the running one ends, then runs
    // it on the next frame, unless `holder` was reset or destroyed meanwhile (the action then re-checks
    // whether its popup is still due). Without a tutorial manager the action runs at once.
    static void RunWhenNoTutorial(Subscription& holder, std::function<void()> action);
    std::size_t HeldActionCount() const { return _held->size(); }

    // ---- steps
    // Ends the running step (a tap on the dim layer or a lifted element, or a game view whose own condition
    // is met); the next one plays or the tutorial completes.
    void CompleteTutorialStep();

    // ---- what game views use
    // Lifts each object above the dim layer, not tappable unless `data` says so.
    void HighlightObjects(const std::vector<Node*>& objects, const TutorialHighlightData& data);
    void OverrideToastMessage(const std::string& text);
    // A game object that owns the end of the running step but cannot play its part (no word left to point
    // at) hands it back: a tap anywhere then continues.
    void ReleaseStepToTaps();
    // An operation that tutorial data may invoke by name on `object`; it is withdrawn when the returned
    // subscription goes.
    [[nodiscard]] Subscription RegisterOperation(Node& object, const std::string& functionName,
                                                 std::function<void()> operation);

    // A highlight whose element is destroyed leaves the step's list.
    void ForgetHighlight(const TutorialHighlightObject* highlight);

    // Once a frame (from the dim layer's view): a step left with nothing to tap gets a tappable dim layer.
    void Update();

    // ---- state for tests and tools
    void SetTutorialData(std::vector<TutorialData> data);
    const std::vector<std::string>& CompletedTutorials() const { return userCompletedTutorial; }
    const std::vector<TutorialData>& AvailableTutorials() const { return availableTutorials; }
    const TutorialData* CurrentTutorial() const { return currentTutorial.get(); }
    int CurrentStep() const { return currentStep; }
    Node* DimLayer() const { return _dim; }
    bool IsDimTappable() const { return _dimTappable; }
    TutorialToastMessageViewModel* ToastMessage() const { return currentToastMessageViewModel; }
    std::size_t HighlightCount() const { return highlightObjects.size(); }
    std::size_t ArrowCount() const { return arrowViewModels.size(); }

private:
    [[nodiscard]] Subscription Hold(std::function<void()> action);
    void ReleaseHeldActions();
    void ProcessCurrentTutorial();
    void PlayStep(const TutorialActionData& step);
    void CompleteTutorial();
    // The screen the tutorial was made for went (the back key, a level that could not start).
    void AbandonTutorial();
    void TriggerGameEntry(GameMode mode, GameType type);
    void ShowDim(TutorialDimDisplay display);
    // "Tap anywhere" shows at the foot of the step's message box, or on the dim layer when there is none.
    void ShowTapHint();
    void HideDim();
    void PlaceToast(const TutorialToastMessageData& data);
    void SendMessages(const TutorialActionData& step, TutorialMessageType when);
    void ClearStepViews();
    // The shown scene object of that name (the first in tree order), or null.
    Node* FindSceneObject(std::string_view name) const;
    bool HasOperationsOn(std::string_view objectName) const;
    std::string LocalizedText(const std::string& key) const;
    // Lifts `target` for this step with its highlight data at `index`.
    void Lift(Node& target, const TutorialHighlightData& data, int index);
    TutorialHighlightObject& HighlightOn(Node& target);

    IKeyValueStore& _store;
    const AccountManager& _account;
    Node* _layer = nullptr;  // non-owning: a child of the scene root, destroyed with this manager
    Node* _dim = nullptr;
    Button* dimBackgroundButton = nullptr;
    Text* dimTapToContinueText = nullptr;
    Node* arrowParent = nullptr;
    Node* _messageParent = nullptr;
    bool _dimTappable = false;
    std::vector<TutorialData> tutorialData;
    std::vector<std::string> userCompletedTutorial;
    std::vector<TutorialData> availableTutorials;
    std::unique_ptr<TutorialData> currentTutorial;  // a copy: content reloads never pull it away mid-step
    int currentStep = 0;
    // The step's views; each lives on a node of the scene and is forgotten when the step ends.
    TutorialToastMessageViewModel* currentToastMessageViewModel = nullptr;
    std::vector<TutorialHighlightObject*> highlightObjects;
    std::vector<TutorialArrowViewModel*> arrowViewModels;
    bool _stepEndsByGame = false;  // the step handed its end to a game object
    bool _dailyQuestStartPending = false;
    const void* _screenAtStart = nullptr;  // compared only, never followed
    Subscription _dimClick;
    struct Operation {
        Node* object;
        std::string functionName;
        std::function<void()> run;
    };
    // By registration number, in registration order; shared so a late subscription finds it gone.
    std::shared_ptr<std::map<int, Operation>> _operations = std::make_shared<std::map<int, Operation>>();
    int _nextOperation = 0;
    SubscriptionBag _ownOperations;  // the game-end triggers, reachable by message on the layer
    // Automatic popups waiting for the running tutorial to end, by number in arrival order.
    std::shared_ptr<std::map<int, std::function<void()>>> _held =
        std::make_shared<std::map<int, std::function<void()>>>();
    int _nextHeld = 0;
    bool _releaseHeld = false;  // a tutorial ended: the held actions run on the next frame
};
