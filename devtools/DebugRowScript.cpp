// The debug menu's button rows.
#include "devtools/DebugRowScript.h"

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Node.h"
#include "engine/Text.h"

void DebugRowScript::Awake() {
    btnClick = GetNode().GetComponent<Button>();
    if (Node* label = GetNode().Find("Label"))
        textLabel = label->GetComponent<Text>();
    if (btnClick)
        _click = btnClick->OnClick.Subscribe([this] {
            PlaySfx(AudioID::BUTTON_CLICK);
            // Copied: the callback may rebuild the menu and this row with it.
            if (auto run = callback)
                run(*this);
        });
}

void DebugRowScript::Init(DebugMenuEntry entry, Callback onClick) {
    entryData = std::move(entry);
    callback = std::move(onClick);
    if (textLabel)
        textLabel->SetText(entryData.name);
}
