// A popup's header band coloured by its kind.
#include "shell/popups/PopupHeader.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"

void PopupHeader::Configure(const Json& data) {
    _kind = PrefabRead::String(data, "kind");
}

void PopupHeader::Awake() {
    auto* image = GetNode().GetComponent<Image>();
    if (!image) {
        Log::Errorf("PopupHeader {} has no image to colour", GetNode().Name());
        return;
    }
    // Optional: the gallery and the tests build popups without the scene's popup manager.
    if (!PopupManager::Instance)
        return;
    if (const auto colour = PopupManager::Instance->HeaderColor(_kind))
        image->color = *colour;
    else
        Log::Errorf("PopupHeader {}: no colour for the kind \"{}\"", GetNode().Name(), _kind);
}
