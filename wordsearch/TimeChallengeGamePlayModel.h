// TimeChallengeGamePlayModel lives with the other timed modes.
#pragma once

#include "wordsearch/TimePerWordGamePlayModel.h"
