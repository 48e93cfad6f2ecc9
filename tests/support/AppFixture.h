// The application on the fake services, headless: each test gets a fresh App and steps its frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/AppPlatform.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "tests/support/FakeAppOptions.h"

class AppTest : public ::testing::Test {
protected:
    AppTest() : app(std::make_unique<App>(FakeAppOptions())) {}

    Scene& scene() { return app->GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame(Engine::FRAME_STEP);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Frames until the start-game routine has shown the home screen (at most two seconds).
    void StartGame() {
        for (int i = 0; i < 120 && !ScreenManager::Get().IsStarted(); ++i)
            Frames(1);
        Frames(1);  // the queued move to the home screen is applied
        ASSERT_TRUE(ScreenManager::Get().IsStarted());
    }
    Node* Find(const std::string& name) { return scene().Root().Find(name); }
    bool Shown(const std::string& name) {
        Node* n = Find(name);
        return n && n->ActiveInHierarchy() && !n->IsDestroyed();
    }
    std::string TextOf(const std::string& name) {
        Node* n = Find(name);
        Text* t = n ? n->GetComponentInChildren<Text>() : nullptr;
        return t ? t->GetText() : "<no text " + name + ">";
    }
    // Press and release on the centre of the named node, as a finger would.
    void Tap(const std::string& name) {
        Node* n = Find(name);
        ASSERT_NE(n, nullptr) << name;
        const Vec2 at = n->WorldCenter();
        scene().GetInput().PointerDown(0, at);
        Frames(1);
        scene().GetInput().PointerUp(0, at);
        Frames(1);
    }
    void Back() {
        scene().GetInput().PressBack();
        Frames(1);
    }
    // Asks for a popup and steps the frame that opens it.
    void Open(PopupType type, ViewData data = {}) {
        PopupManager::Get().OpenPopup(type, std::move(data));
        Frames(1);
    }
    // The open popup of that type, or null.
    BasePopupViewModel* OpenPopupOf(PopupType type) { return PopupManager::Get().GetOpeningPopup(type); }

    LogCapture log;
    std::unique_ptr<App> app;
};
