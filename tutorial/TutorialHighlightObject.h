// What lifts one interface element above the tutorial's dim layer (and lets it be tapped), and undoes it.
#pragma once

#include <functional>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "foundation/Event.h"
#include "tutorial/TutorialData.h"

// A pointer-hit tester for an element that has no picture of its own to be hit on.
class TutorialHitArea final : public Component {
public:
    bool IsRaycastTarget() const override { return true; }
};

class TutorialHighlightObject final : public Component {
public:
    static constexpr int NO_CACHE = 999;
    static constexpr int TUTORIAL_HIGHLIGHT_SORT = 180;

    // Lifts the element to layer 180 + index; a clickable one calls `clickCallback` when it is tapped.
    void Init(const TutorialHighlightData& data, int index, std::function<void()> clickCallback);
    // The element, or something inside it, has a shown button of its own.
    static bool HasOwnButton(const Node& node);
    // A tap on the element that misses the buttons inside it continues the step too (a "tap anywhere" step
    // on a panel of buttons).
    void AlsoContinueOnItsArea();
    // The element is only shown: taps and drags on it pass through to the dim layer below (a "tap anywhere"
    // step), so a lifted board cannot be played while the step is on.
    void PassTapsThrough();
    bool PassesTapsThrough() const { return _passGroup != nullptr; }
    // Puts the element back as it was (layer, hit tester, button, taps) and removes this component's effects.
    void Restore();
    ~TutorialHighlightObject() override;

    const TutorialHighlightData& Data() const { return tutorialHighlightData; }
    int CachedSorting() const { return cacheSorting; }
    // The element can still be tapped (it is shown and its button takes taps).
    bool CanBeTapped() const;

private:
    int cacheSorting = NO_CACHE;
    bool _addedLayer = false;
    bool _restored = true;
    TutorialHitArea* raycaster = nullptr;  // added by this highlight; a component of the element
    Component* _addedButton = nullptr;     // added by this highlight
    CanvasGroup* _passGroup = nullptr;     // the element's group while taps pass through it
    CanvasGroup* _addedGroup = nullptr;    // one this highlight added (kept for the next step that lifts it)
    bool _cachedBlocksRaycasts = true;
    TutorialHighlightData tutorialHighlightData;
    std::function<void()> clickCallback;
    Subscription _click;
    Subscription _areaClick;
};
