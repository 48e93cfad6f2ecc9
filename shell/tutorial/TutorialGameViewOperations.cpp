// The game views' tutorial hooks by name; the hidden tiles and the butterfly word's label are
// lifted above the dim layer while their step runs.
#include "shell/tutorial/TutorialGameViewOperations.h"

#include <vector>

#include "engine/Node.h"
#include "shell/tutorial/TutorialManager.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

// Connects tutorial steps, known by operation name, to the methods of whichever game view is live.
// The view's concrete type picks the set: a word-stack view gets the two step 1 hooks and returns
// early, a word-search view gets the step 2 hooks and a start and complete pair for each of three
// game modes. Each registration goes into the caller's bag. The callbacks hold a raw pointer to
// the view, and two of them a reference to the manager, so none may run once either is gone.
void TutorialGameViewOperations::Register(TutorialManager& tutorial, IGameViewModel& view,
                                          SubscriptionBag& bag) {
    if (auto* stack = dynamic_cast<WordStackGameViewModel*>(&view)) {
        Node& node = stack->GetNode();
        bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep1Start",
                                          [stack] { stack->OnFirstTutorialStep1Start(); });
        bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep1Complete",
                                          [stack] { stack->OnFirstTutorialStep1Complete(); });
        return;
    }
    auto* ws = dynamic_cast<WordSearchGameViewModel*>(&view);
    // Any other kind of view registers nothing and reports nothing.
    if (!ws)
        return;
    Node& node = ws->GetNode();
    // Copied into the callbacks that use it, because this local is gone by the time a step runs.
    const TutorialHighlightData lifted{node.Name(), false};
    bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep2Start",
                                      [ws] { ws->OnFirstTutorialStep2Start(); });
    bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep2Complete",
                                      [ws] { ws->OnFirstTutorialStep2Complete(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeHiddenStart", [ws, &tutorial, lifted] {
        ws->OnTutorialGameModeHiddenStart();
        // The tiles are gathered when the step starts, not at registration, so they match the
        // board of that moment. Without a board the list stays empty and is still handed on.
        std::vector<Node*> tiles;
        if (ws->Board())
            for (auto* tile : ws->Board()->GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN))
                tiles.push_back(&tile->GetNode());
        tutorial.HighlightObjects(tiles, lifted);
    });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeHiddenComplete",
                                      [ws] { ws->OnTutorialGameModeHiddenComplete(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeTimeLevelStart",
                                      [ws] { ws->OnTutorialGameModeTimeLevelStart(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeTimeLevelComplete",
                                      [ws] { ws->OnTutorialGameModeTimeLevelComplete(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeButterflyStart", [ws, &tutorial, lifted] {
        // The view may return no label, and then nothing is lifted.
        if (Node* label = ws->OnTutorialGameModeButterflyStart())
            tutorial.HighlightObjects({label}, lifted);
    });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeButterflyComplete",
                                      [ws] { ws->OnTutorialGameModeButterflyComplete(); });
}
