// The loading overlay's dot cycle.
#include "shell/LoadingViewModel.h"

#include "engine/Node.h"
#include "engine/Text.h"

LoadingViewModel* LoadingViewModel::Instance = nullptr;

void LoadingViewModel::Awake() {
    Instance = this;
    if (Node* t = GetNode().Find("LoadingText"))
        loadingText = t->GetComponent<Text>();
    GetNode().SetActive(false);
}

// A newer overlay may have taken over Instance, and then it must stay.
LoadingViewModel::~LoadingViewModel() {
    if (Instance == this)
        Instance = nullptr;
}

bool LoadingViewModel::IsShown() const {
    return GetNode().ActiveSelf();
}

// Killing the old timer keeps a second Show from doubling the pace, and the direct Tick shows the
// text without waiting for the first interval.
void LoadingViewModel::Show(const std::string& text) {
    GetNode().SetActive(true);
    currentLoadingText = text.empty() ? defaultText : text;
    _repeat.Kill();
    Tick();
    _repeat = Timers::Every(GetNode(), DOT_SECONDS, [this] { Tick(); });
}

void LoadingViewModel::Tick() {
    if (loadingText)
        loadingText->SetText(currentLoadingText + dotCount[static_cast<std::size_t>(currentDotCount)]);
    // Wraps to the first entry after the last: with three entries, 0, 1, 2, 0.
    currentDotCount = (currentDotCount + 1) % static_cast<int>(dotCount.size());
}

void LoadingViewModel::Hide() {
    // The next Show begins with the first entry again.
    currentDotCount = 0;
    _repeat.Kill();
    GetNode().SetActive(false);
}
