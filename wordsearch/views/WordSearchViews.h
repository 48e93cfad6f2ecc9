// Registers the word-search view components with the prefab registry.
#pragma once

void RegisterWordSearchViews();
