#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/WindowGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/InputState.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string screenshotDir() {
    const char* d = std::getenv("HEXMARCH_SCREENSHOT_DIR");
    return d && *d ? d : (std::filesystem::temp_directory_path() / "hexmarch-screenshots").string();
}

TEST(SdlWindowTest, OpensDrawsCapturesAndClosesCleanly) {
    // Holds one reference on SDL video past the backend's own, so the X libraries SDL loads stay
    // mapped until exit and the leak checker can name (and suppress) what they keep.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string error;
    hx::SdlOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    // Xvfb has no GPU: the GL driver Mesa would load is dlclosed at exit, and its allocations then
    // show up as leaks without a library name that the leak checker's suppressions could match.
    options.softwareRenderer = true;
    auto backend = hx::SdlBackend::create(options, &error);
    ASSERT_TRUE(backend) << error;
    hx::SdlBackend* window = backend.get();
    window->setKeepLastFrame(true);
    EXPECT_FALSE(window->displayModes().empty());
    {
        hx::Engine engine(std::move(backend));
        hx::RenderSystem render;
        engine.addSystem(&render);
        auto* cam = hx::Entity::create("Camera");
        cam->transform().setPosition({0, 0, -10});
        auto* c = cam->addComponent<hx::Camera>();
        c->orthographic = true;
        c->clearColor = hx::Color::black();
        auto* e = hx::Entity::create("Red");
        e->addComponent<hx::SpriteRenderer>()->setSprite(
            hx::Sprite::fromImage(hx::Image::solid(200, 200, hx::Color::red())));
        engine.frame(1.0 / 60);
        engine.frame(1.0 / 60);
        EXPECT_EQ(window->pixelWidth(), 640);
        EXPECT_EQ(engine.input().windowWidth(), 640);
        const std::string path = screenshotDir() + "/engine-window.png";
        ASSERT_TRUE(window->captureFrame(path));
        auto bytes = hx::Files::read(path);
        ASSERT_TRUE(bytes);
        auto png = hx::Image::decode(*bytes);
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width(), 640);
        hx::Color centre = png->pixel(320, 180);
        EXPECT_GT(centre.r, 0.9f);
        EXPECT_LT(centre.g, 0.1f);
        EXPECT_LT(png->pixel(10, 10).r, 0.1f);
        engine.shutdown();
    }
    SUCCEED();
}

// The cap only ever holds frames back, so this lower bound cannot fail on a slow or busy machine.
TEST(SdlWindowTest, TheFrameRateCapHoldsFramesBackEvenWithoutVSync) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    hx::SdlOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    options.softwareRenderer = true;
    options.frameRateCap = 60;
    std::string error;
    auto window = hx::SdlBackend::create(options, &error);
    ASSERT_TRUE(window) << error;
    window->present();
    const double begin = window->now();
    for (int i = 0; i < 30; ++i) {
        window->present();
    }
    EXPECT_GE(window->now() - begin, 30.0 / 60.0 - 0.002);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The test display (Xvfb, no window manager) never carries a full-screen switch out: SDL still believes
// the window took the display's size and would draw a frame that large into the small window.
TEST(SdlWindowTest, AFullScreenSwitchTheDisplayDoesNotGrantStillDrawsAtTheWindowsRealSize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    hx::SdlOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    options.softwareRenderer = true;
    std::string error;
    auto window = hx::SdlBackend::create(options, &error);
    ASSERT_TRUE(window) << error;
    hx::InputState input;
    // Shown and drawn first, as the game's window is when its settings ask for full screen.
    for (int i = 0; i < 3000 && !(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_SHOWN); ++i) {
        window->pollEvents(input);
        SDL_Delay(10);
    }
    window->pollEvents(input);
    window->present();
    window->applyScreenMode({display.w, display.h, true, 0});

    // Waits for the window to settle at the display's size (the backend gives a window manager a moment).
    int realW = 0, realH = 0;
    for (int i = 0; i < 3000; ++i) {
        window->pollEvents(input);
        if (hx::realWindowSize(window->sdlWindow(), realW, realH) && realW == display.w &&
            window->pixelWidth() == realW && input.windowWidth() == realW) {
            break;
        }
        SDL_Delay(10);
    }
    EXPECT_EQ(realW, display.w);
    EXPECT_EQ(realH, display.h);
    EXPECT_EQ(window->pixelWidth(), realW);
    EXPECT_EQ(window->pixelHeight(), realH);
    EXPECT_EQ(input.windowWidth(), realW);
    EXPECT_EQ(input.windowHeight(), realH);

    // Back to a window of its own size: it gets its frame again.
    window->applyScreenMode({800, 450, false, 0});
    for (int i = 0; i < 3000 && !(input.windowWidth() == 800 && window->pixelWidth() == 800); ++i) {
        window->pollEvents(input);
        SDL_Delay(10);
    }
    ASSERT_TRUE(hx::realWindowSize(window->sdlWindow(), realW, realH));
    EXPECT_EQ(realW, 800);
    EXPECT_EQ(window->pixelWidth(), 800);
    EXPECT_EQ(window->pixelHeight(), 450);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window of another shape than 16:9 shows the whole 16:9 frame in its middle, drawn 1:1, with the
// pointer counted from the frame's corner: what the game lays out and hits is what the player sees.
TEST(SdlWindowTest, AWindowOfAnotherShapeDrawsTheWholeFrameInItsMiddleAndCountsThePointerThere) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    hx::SdlOptions options;
    options.width = 640;
    options.height = 512; // 5:4, as 1280x1024
    options.vsync = false;
    options.softwareRenderer = true;
    std::string error;
    auto backend = hx::SdlBackend::create(options, &error);
    ASSERT_TRUE(backend) << error;
    hx::SdlBackend* window = backend.get();
    window->setKeepLastFrame(true);
    {
        hx::Engine engine(std::move(backend));
        hx::RenderSystem render;
        engine.addSystem(&render);
        auto* cam = hx::Entity::create("Camera");
        cam->transform().setPosition({0, 0, -10});
        auto* c = cam->addComponent<hx::Camera>();
        c->orthographic = true;
        c->clearColor = hx::Color::black();
        auto* e = hx::Entity::create("Red");
        e->addComponent<hx::SpriteRenderer>()->setSprite(
            hx::Sprite::fromImage(hx::Image::solid(200, 200, hx::Color::red())));
        engine.frame(1.0 / 60);
        EXPECT_EQ(window->frame(), (hx::FrameRect{0, 76, 640, 360}));
        EXPECT_EQ(window->pixelWidth(), 640);
        EXPECT_EQ(window->pixelHeight(), 360);
        EXPECT_EQ(engine.input().windowWidth(), 640);
        EXPECT_EQ(engine.input().windowHeight(), 360);

        // The pointer 20 px right of and 10 px below the frame's top-left corner, in window pixels.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        motion.motion.x = 20;
        motion.motion.y = 76 + 10;
        ASSERT_EQ(SDL_PushEvent(&motion), 1) << SDL_GetError();
        engine.frame(1.0 / 60);
        const hx::Vec2 at = engine.input().mousePosition();
        EXPECT_NEAR(at.x, 20, 1.0);
        EXPECT_NEAR(at.y, 360 - 10, 1.0) << "counted from the frame's bottom edge, not the window's";

        // The frame as drawn: the sprite whole in its middle.
        const std::string path = screenshotDir() + "/engine-window-5x4.png";
        ASSERT_TRUE(window->captureFrame(path));
        auto bytes = hx::Files::read(path);
        ASSERT_TRUE(bytes);
        auto png = hx::Image::decode(*bytes);
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width(), 640);
        EXPECT_EQ(png->height(), 360);
        EXPECT_GT(png->pixel(320, 180).r, 0.9f);
        engine.shutdown();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
