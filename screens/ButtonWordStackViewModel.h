// The word-stack play button as the home and level-end screens name it: the word-stack level button.
#pragma once

#include "wordstack/views/ButtonWordStackLevelViewModel.h"

class ButtonWordStackViewModel final : public ButtonWordStackLevelViewModel {};
