// The operations of the game views that tutorial data invokes by name, offered to the tutorial manager by
// the game screen that hosts the view.
#pragma once

#include "foundation/Event.h"

class IGameViewModel;
class TutorialManager;

namespace TutorialGameViewOperations {
// Registers the view's tutorial hooks on its node; they are withdrawn when `bag` is cleared or goes.
void Register(TutorialManager& tutorial, IGameViewModel& view, SubscriptionBag& bag);
}  // namespace TutorialGameViewOperations
