// The game views' tutorial hooks by name; the hidden tiles and the butterfly word's label are
// lifted above the dim layer while their step runs.
#include "tutorial/TutorialGameViewOperations.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "shell/LocalizationManager.h"
#include "tutorial/TutorialManager.h"
#include "wordsearch/BoardTileModel.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

namespace {
// Binds the operation names used by tutorial data to methods of the concrete game view. Register
// picks the word-stack or word-search set by the view's runtime type, and a view of neither type
// gets no operations. Most hooks just forward to the view, while some start hooks also use what
// the view returns or shows to change the toast or lift nodes through the manager. The callbacks
// hold the view by raw pointer and the manager by reference, so both must outlive the
// registrations kept in the bag.
constexpr const char* FIRST_WORD_STACK_MESSAGE = "FirstWordStackTutorialMes1";
}  // namespace

void TutorialGameViewOperations::Register(TutorialManager& tutorial, IGameViewModel& view,
                                          SubscriptionBag& bag) {
    if (auto* stack = dynamic_cast<WordStackGameViewModel*>(&view)) {
        Node& node = stack->GetNode();
        bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep1Start", [stack, &tutorial] {
            // The message names the word marked on the board.
            std::string word = stack->OnFirstTutorialStep1Start();
            // With no word there is nothing to put in the message, so the step is released to taps
            // and the toast text is left alone.
            if (word.empty()) {
                tutorial.ReleaseStepToTaps();
                return;
            }
            // toupper is undefined for negative values other than EOF, and a plain char may be
            // negative, hence the cast to unsigned char first.
            for (char& c : word)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            tutorial.OverrideToastMessage(LocalizationManager::Format(
                LocalizationManager::Get().GetLocalizedValue(FIRST_WORD_STACK_MESSAGE), word));
        });
        bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep1Complete",
                                          [stack] { stack->OnFirstTutorialStep1Complete(); });
        return;
    }
    auto* ws = dynamic_cast<WordSearchGameViewModel*>(&view);
    if (!ws)
        return;
    Node& node = ws->GetNode();
    // Not clickable, so lifting with this data changes the sort layer without adding a hit area or
    // button. The lambdas below capture it by value because they run after this function has
    // returned.
    const TutorialHighlightData lifted{node.Name(), false};
    bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep2Start",
                                      [ws] { ws->OnFirstTutorialStep2Start(); });
    bag += tutorial.RegisterOperation(node, "OnFirstTutorialStep2Complete",
                                      [ws] { ws->OnFirstTutorialStep2Complete(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeHiddenStart", [ws, &tutorial, lifted] {
        ws->OnTutorialGameModeHiddenStart();
        // Each hidden tile's art and letter, in that order, so the letter draws over its art.
        std::vector<Node*> tiles;
        // Without a board the list stays empty, and the highlight call below still runs with it.
        if (BoardViewModel* board = ws->Board())
            for (auto* tile : board->GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN)) {
                // The art is looked up by the tile's board position, so it needs the tile model;
                // when the model or the art is missing, the tile's own node is still lifted.
                if (tile->Tile())
                    if (Node* art = board->TileArt(tile->Tile()->Position().x, tile->Tile()->Position().y))
                        tiles.push_back(art);
                tiles.push_back(&tile->GetNode());
            }
        tutorial.HighlightObjects(tiles, lifted);
    });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeHiddenComplete",
                                      [ws] { ws->OnTutorialGameModeHiddenComplete(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeTimeLevelStart",
                                      [ws] { ws->OnTutorialGameModeTimeLevelStart(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeTimeLevelComplete",
                                      [ws] { ws->OnTutorialGameModeTimeLevelComplete(); });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeButterflyStart", [ws, &tutorial, lifted] {
        // The view's hook runs in any case; a null label only means that nothing is lifted.
        if (Node* label = ws->OnTutorialGameModeButterflyStart())
            tutorial.HighlightObjects({label}, lifted);
    });
    bag += tutorial.RegisterOperation(node, "OnTutorialGameModeButterflyComplete",
                                      [ws] { ws->OnTutorialGameModeButterflyComplete(); });
}
