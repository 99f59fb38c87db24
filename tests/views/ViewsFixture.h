#pragma once

// The views in a headless scene with the real content pack and the game-state object: a battle-like
// camera (orthographic size 5.4, so one face unit is a pixel at 1080 lines) and the interface systems.

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/data/Globle.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

class ViewsFixture : public ::testing::Test {
protected:
    using Colour = CardDateBase::ColourType;

    explicit ViewsFixture(int width = 1280, int height = 720)
        : t(hxtest::TestEngine::Options{.systems = true, .width = width, .height = height}) {}

    hxtest::TestEngine t;
    Globle* g = nullptr;

    void SetUp() override {
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->CardDateBase && g->ItemDateBase && g->EnemyDateBase);
        PlaceCamera();
    }

    // A battle-like camera in the active scene (a scene opened later needs its own).
    static void PlaceCamera() {
        hx::Entity* cam = hx::Entity::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        auto* camera = cam->addComponent<hx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.4f;
        camera->clearColor = {0.1f, 0.09f, 0.13f, 1};
    }

    CardDateBase::Card& table(int n) { return g->CardDateBase->CardDate[static_cast<std::size_t>(n)]; }
    // A copy of table card n as the deck would hold it.
    CardDateBase::Card copy(int n) const { return g->CardDateBase->CardDate[static_cast<std::size_t>(n)]; }

    // Writes the frame to the screenshot folder (when the test run has one).
    void Capture(const std::string& name) {
        t.step();
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
        }
    }
};
