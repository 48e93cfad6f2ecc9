// The layout check over a run of the game.
#include "app/LayoutCheckRunner.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "shell/MyAssetManager.h"
#include "shell/topbar/TopBarViewModel.h"
#include "tutorial/TutorialManager.h"

namespace {
// A canvas group at alpha 0 on the node or on an ancestor hides it even while it is still active,
// so a view that has faded out drops from the signature before it is destroyed.
bool Visible(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* group = n->GetComponent<CanvasGroup>(); group && group->alpha <= 0)
            return false;
    return node.ActiveInHierarchy() && !node.IsDestroyed();
}
}  // namespace

LayoutCheckRunner::LayoutCheckRunner(Scene& scene) : _scene(scene) {}

// Builds the text afresh on each call, and Step only compares it for equality. The walk's order
// and repeats count: a second toast of the same name adds its name again and so reads as a new
// view.
std::string LayoutCheckRunner::Signature() const {
    std::string signature;
    const MyAssetManager& assets = MyAssetManager::Get();
    _scene.Root().Walk([&](Node& n) {
        // The asset table's views, and those the sandbox services load themselves (their sheets, the
        // advertisement).
        if ((assets.IsKnown(n.Name()) || n.Name().ends_with("Prefab")) && Visible(n))
            signature += n.Name() + ';';
    });
    // The step number is part of the text, so moving from step 1 to step 2 of one tutorial starts
    // a new check over the same screen.
    if (const TutorialManager* tutorial = TutorialManager::Instance; tutorial && tutorial->CurrentTutorial())
        signature +=
            "tutorial " + tutorial->CurrentTutorial()->id + ' ' + std::to_string(tutorial->CurrentStep());
    // A new level can open on a screen whose views have the same names; only the title then tells
    // the two apart.
    if (TopBarViewModel::Instance)
        if (Node* title = TopBarViewModel::Get().GetNode().Find("TitleText"))
            if (auto* text = title->GetComponent<Text>())
                signature += "|" + text->GetText();
    return signature;
}

void LayoutCheckRunner::Step() {
    std::string shown = Signature();
    if (shown != _shown) {
        _shown = std::move(shown);
        _stableFrames = 0;
        _checked = false;
        return;
    }
    // The frame that brings a change sets the count to 0, so the check runs on the 40th unchanged
    // frame after it. Once _checked is set the count stops, and the view is not checked again
    // until the signature changes.
    if (_checked || ++_stableFrames < SETTLE_FRAMES)
        return;
    _checked = true;
    ++_checks;
    // The set of keys outlives the view, so a problem met again on a later visit is neither logged
    // nor counted twice.
    for (LayoutProblem& problem : LayoutCheck::Run(_scene))
        if (_seen.insert(problem.Key()).second) {
            Log::Warningf("layout check: {}", problem.Describe());
            _problems.push_back(std::move(problem));
        }
}
