// Prefab factories of the word-search views.
#include "wordsearch/views/WordSearchViews.h"

#include "engine/Prefab.h"
#include "wordsearch/views/BoardTileViewModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"

// Fills the component registry with one factory per view, keyed by its name string. A factory
// ignores its JSON and node arguments and returns a default-constructed component, so this has to
// run before a prefab naming one is instantiated.
void RegisterWordSearchViews() {
    ComponentRegistry::Register("BoardViewModel",
                                [](const Json&, Node&) { return std::make_unique<BoardViewModel>(); });
    ComponentRegistry::Register("BoardTileViewModel",
                                [](const Json&, Node&) { return std::make_unique<BoardTileViewModel>(); });
    ComponentRegistry::Register("ConnectLineSpriteViewModel", [](const Json&, Node&) {
        return std::make_unique<ConnectLineSpriteViewModel>();
    });
}
