/*
 * Builds one scene with a tilted world behind a canvas full of widgets, saves the frame as a
 * picture and samples some of its pixels. The helpers paint images in code, place world sprites
 * and add skinned images and labels; the test then assembles them, lets layout settle, scrolls the
 * card list and opens the dropdown. The checks after the capture catch a blank board, a skin that
 * did not load and text that was not drawn, while the overall look is left to whoever opens the
 * picture. Widget coordinates are in the 1920 x 1080 reference space, pixel reads in the 1280 x
 * 720 frame.
 */
#include "TestEngine.h"
#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprites.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace hx::ui;
using hx::Color;
using hx::Vec3;

// An unset and an empty variable are treated alike: both fall back to a folder under the system's
// temporary directory.
std::string screenshotDir() {
    const char* d = std::getenv("HEXMARCH_SCREENSHOT_DIR");
    return d && *d ? d : (std::filesystem::temp_directory_path() / "hexmarch-screenshots").string();
}

// Builds the asset key of a skin sprite: skin("panel") gives AB/ui.tu:skin/panel.png.
std::string skin(const char* name) {
    return std::string("AB/ui.tu:skin/") + name + ".png";
}

// Paints a rounded card with a light rim, a body that changes shade with y and soft corners, so
// the scene needs no image files for its sprites.
std::shared_ptr<hx::Image> roundCard(int w, int h, Color fill) {
    auto img = std::make_shared<hx::Image>(w, h);
    const float r = 14;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // How far the pixel lies past the centre of the nearest corner arc, or 0 between the
            // arcs. For w = 150, x = 0 and x = 149 both give 14, so the two sides match.
            float dx = std::fmax(0.0f, std::fmax(r - x, x - (w - 1 - r)));
            float dy = std::fmax(0.0f, std::fmax(r - y, y - (h - 1 - r)));
            float d = std::sqrt(dx * dx + dy * dy);
            // Pixels beyond the corner arc keep the value the new image gave them. At (4, 4) dx
            // and dy are both 10, so d is about 14.1 and the pixel is skipped; at (5, 5) d is
            // about 12.7 and it is painted.
            if (d > r) {
                continue;
            }
            // On the straight edges away from the corners d never exceeds the limit, so the four
            // edge tests draw the rim there and the distance test draws it round the corners. Both
            // make it about 4 pixels thick.
            bool rim = d > r - 4 || x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            // The share of black grows with y from 0 to just under 0.4; for h = 210, row 105 gives
            // 105 / 525 = 0.2.
            Color c = rim ? Color::lerp(fill, Color::white(), 0.45f)
                          : Color::lerp(fill, Color::black(), y / (2.5f * h));
            // Alpha is 1 up to d = 13.5 and falls to 0.5 at d = 14, which softens the corner edge.
            img->setPixel(x, y, {c.r, c.g, c.b, hx::clamp01(r - d + 0.5f)});
        }
    }
    return img;
}

// Paints a white disc of diameter n, used as the mask shape. Measuring from pixel centres keeps it
// symmetric for even and odd n.
std::shared_ptr<hx::Image> disc(int n) {
    auto img = std::make_shared<hx::Image>(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            if (dx * dx + dy * dy <= n * n / 4.0f) {
                img->setPixel(x, y, Color::white());
            }
        }
    }
    return img;
}

// Creates a world entity that shows the image; layer and order together set where it is drawn
// among the others.
hx::SpriteRenderer* sprite(const char* name, std::shared_ptr<hx::Image> image, Vec3 at, const char* layer,
                           int order) {
    auto* e = hx::Entity::create(name);
    e->transform().setPosition(at);
    auto* r = e->addComponent<hx::SpriteRenderer>();
    r->setSprite(hx::Sprite::fromImage(std::move(image)));
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// The tilted campaign-style world behind the interface.
hx::Camera* buildWorld() {
    auto* camE = hx::Entity::create("MainCamera");
    camE->setTag("MainCamera");
    // Equal offsets in y and z tilt the view by 45 degrees. Smaller z is nearer to the camera.
    camE->transform().setPosition({0, -10, -10});
    camE->transform().lookAt({0, 0, 0});
    auto* cam = camE->addComponent<hx::Camera>();
    cam->clearColor = {0.05f, 0.06f, 0.1f};
    auto board = std::make_shared<hx::Image>(1500, 1000);
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1500; ++x) {
            // Integer division groups pixels into 60 x 60 squares, and the parity of column plus
            // row alternates them. Both colours have clearly more green than red, which the pixel
            // check at the end of the test relies on.
            bool odd = ((x / 60) + (y / 60)) % 2;
            board->setPixel(x, y, odd ? Color{0.16f, 0.3f, 0.2f} : Color{0.2f, 0.36f, 0.24f});
        }
    }
    // Slightly behind the plane of the cards, and in its own layer below them.
    sprite("Board", board, {0, 0, 0.01f}, "Background", 0);
    // Blue, green and red are staggered and take orders 3, 2 and 1, so the picture shows whether
    // sorting order is respected.
    sprite("Blue", roundCard(150, 210, {0.15f, 0.35f, 0.9f}), {-1.2f, 0.9f, 0}, "Units", 3);
    sprite("Green", roundCard(150, 210, {0.2f, 0.75f, 0.3f}), {-2.0f, 0.6f, 0}, "Units", 2);
    sprite("Red", roundCard(150, 210, {0.9f, 0.2f, 0.2f}), {-2.8f, 0.3f, 0}, "Units", 1);
    // The 160-pixel disc mask shares this card's centre, so the card's corners should be cut away.
    auto* masked = sprite("Masked", roundCard(200, 200, {0.95f, 0.8f, 0.1f}), {1.2f, 0.8f, 0}, "Units", 1);
    masked->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    auto* maskE = hx::Entity::create("Mask");
    maskE->transform().setPosition({1.2f, 0.8f, 0});
    maskE->addComponent<hx::SpriteMask>()->setSprite(hx::Sprite::fromImage(disc(160)));
    auto* pie = sprite("Pie", roundCard(170, 170, {0.85f, 0.45f, 0.9f}), {3.4f, 0.9f, 0}, "Units", 1);
    pie->fill = hx::SpriteFill::Radial;
    pie->fillAmount = 0.7f;
    auto* line = hx::Entity::create("Path")->addComponent<hx::LineRenderer>();
    line->points = {{-4.5f, -1.2f, 0}, {-1.5f, -0.6f, 0}, {1.5f, -1.4f, 0}, {4.5f, -0.8f, 0}};
    line->width = 0.12f;
    line->startColor = {1, 0.9f, 0.2f};
    line->endColor = {1, 0.3f, 0.1f};
    line->sortingLayerName = "Units";
    auto* fxE = hx::Entity::create("Sparks");
    fxE->transform().setPosition({3.4f, 2.6f, 0});
    auto* fx = fxE->addComponent<hx::ParticleSystem>();
    // A fixed seed makes the sparks repeatable from run to run.
    fx->seed = 7;
    // At 60 a second, each living 1.2 seconds, the effect levels off at about 72 particles.
    fx->rateOverTime = 60;
    fx->startSpeed = 1.5f;
    fx->startSize = 0.22f;
    fx->startLifetime = 1.2f;
    fx->startColor = {1.0f, 0.75f, 0.3f, 0.9f};
    fx->sortingLayerName = "UI";
    // A unit's world-space health bar, sorted among the cards (above green, below blue).
    hx::Entity* bar = hx::Entity::create("HealthBar");
    bar->transform().setPosition({-2.2f, 1.75f, -0.01f});
    bar->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    bar->addComponent<RectTransform>()->sizeDelta = {200, 28};
    auto* wc = bar->addComponent<Canvas>();
    wc->renderMode = RenderMode::WorldSpace;
    wc->sortingLayerName = "Units";
    // The same order as the green card, so order alone does not separate those two; the bar also
    // sits slightly nearer to the camera. Blue, at order 3, stays above it.
    wc->sortingOrder = 2;
    hx::Entity* back = bar->createChild("Back");
    back->addComponent<RectTransform>()->stretch();
    back->addComponent<Image>()->color = {0.1f, 0.05f, 0.05f, 0.9f};
    hx::Entity* hp = bar->createChild("Fill");
    // The inset leaves a dark frame of the back image round the red fill.
    hp->addComponent<RectTransform>()->stretch(3, 3, 3, 3);
    auto* hpImg = hp->addComponent<Image>();
    hpImg->color = {0.85f, 0.15f, 0.15f};
    hpImg->type = ImageType::Filled;
    hpImg->fillMethod = FillMethod::Horizontal;
    hpImg->fillAmount = 0.65f;
    return cam;
}

// Adds a text child that fills the parent apart from a small inset. Callers use the returned Text
// to change overflow or the rectangle, or to hand it to a widget.
Text* label(hx::Entity* parent, const char* text, int size, TextAnchor align,
            Color colour = {0.96f, 0.92f, 0.82f}) {
    hx::Entity* e = parent->createChild("Text");
    e->addComponent<RectTransform>()->stretch(12, 4, 12, 4);
    auto* t = e->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = colour;
    // Labels lie on top of their widgets; without this they would be pointer targets themselves.
    t->raycastTarget = false;
    return t;
}

// Adds an image that refers to its skin sprite by name. Sliced is the default because panels and
// buttons are stretched and their borders should keep their size; toggles and the slider handle
// pass Simple.
Image* skinned(hx::Entity* e, const char* name, ImageType type = ImageType::Sliced) {
    auto* img = e->addComponent<Image>();
    img->spriteName = skin(name);
    img->type = type;
    return img;
}

TEST(UiScreenshotTest, EveryWidgetOverTheWorld) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    hx::Camera* cam = buildWorld();

    hx::Entity* root = hx::Entity::create("Canvas");
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>(); // 1920 x 1080 reference scaled to 1280 x 720
    hx::Entity* c = root;

    // 1000 + 80 = 1080, so the bar touches the top edge of the reference space.
    hx::Entity* top = uitest::box(c, "TopBar", 0, 1000, 1920, 80);
    skinned(top, "topbar");
    label(top,
          "<b>六角行军</b>  第三章 · <color=#647fff>寒霜</color>关隘   金币 <color=yellow>1250</color>   "
          "粮草 <size=40><color=red>12</color></size>",
          34, TextAnchor::MiddleLeft)
        ->horizontalOverflow = HorizontalWrap::Overflow;

    hx::Entity* panel = uitest::box(c, "Settings", 1180, 120, 700, 840);
    skinned(panel, "panel");
    label(panel, "<b>设置</b>", 44, TextAnchor::UpperCenter)
        ->getComponent<RectTransform>()
        ->stretch(0, 0, 0, 24);

    // Four buttons, one per state skin.
    const char* states[] = {"button_normal", "button_hover", "button_pressed", "button_disabled"};
    const char* names[] = {"开始", "继续", "<i>读取</i>", "退出"};
    Button* start = nullptr;
    for (int i = 0; i < 4; ++i) {
        // Fills a 2 x 2 grid: i % 2 picks the column and the integer division i / 2 the row. Index
        // 3 lands at x 360, y 540.
        hx::Entity* b = uitest::box(panel, "Button", 40 + (i % 2) * 320.0f, 630 - (i / 2) * 90.0f, 300, 72);
        auto* img = skinned(b, states[i]);
        auto* button = b->addComponent<Button>();
        button->targetGraphic = img;
        // Only the last button, the one with the disabled skin, is switched off.
        button->interactable = i != 3;
        label(b, names[i], 30, TextAnchor::MiddleCenter);
        // Kept for the pixel checks at the end, which look for this button's skin and label.
        if (i == 0) {
            start = button;
        }
    }

    // Toggles.
    for (int i = 0; i < 2; ++i) {
        hx::Entity* row = uitest::box(panel, "ToggleRow", 40, 440 - i * 70.0f, 620, 56);
        label(row, i == 0 ? "音乐" : "全屏", 28, TextAnchor::MiddleLeft);
        hx::Entity* te = uitest::box(row, "Toggle", 500, 4, 96, 48);
        skinned(te, "toggle_off", ImageType::Simple);
        auto* toggle = te->addComponent<Toggle>();
        hx::Entity* on = te->createChild("On");
        on->addComponent<RectTransform>()->stretch();
        // The "on" picture is a child covering the "off" picture. The toggle gets it as its
        // graphic, and one row is set on and the other off so that both states appear.
        toggle->graphic = skinned(on, "toggle_on", ImageType::Simple);
        toggle->setIsOn(i == 0, false);
    }

    // Slider.
    hx::Entity* sRow = uitest::box(panel, "VolumeRow", 40, 300, 620, 56);
    label(sRow, "音量", 28, TextAnchor::MiddleLeft);
    hx::Entity* se = uitest::box(sRow, "Slider", 140, 16, 460, 24);
    skinned(se, "slider_track");
    auto* slider = se->addComponent<Slider>();
    hx::Entity* fill = se->createChild("Fill");
    auto* fillRt = fill->addComponent<RectTransform>();
    // Pinned to the left edge and stretched over the track's height. The fill has no width of its
    // own here; that is left to the slider, which receives this rectangle below.
    fillRt->anchorMin = {0, 0};
    fillRt->anchorMax = {0, 1};
    // The track is 24 high, so the fill is 24 - 8 = 16.
    fillRt->sizeDelta = {0, -8};
    auto* fillImg = fill->addComponent<Image>();
    fillImg->color = {0.85f, 0.62f, 0.2f};
    hx::Entity* handle = se->createChild("Handle");
    auto* handleRt = handle->addComponent<RectTransform>();
    handleRt->sizeDelta = {40, 40};
    skinned(handle, "slider_handle", ImageType::Simple);
    slider->fillRect = fillRt;
    slider->handleRect = handleRt;
    slider->setValue(0.7f);

    // Dropdown and input field.
    hx::Entity* de = uitest::box(panel, "Quality", 40, 210, 300, 56);
    skinned(de, "dropdown");
    auto* dd = de->addComponent<Dropdown>();
    dd->options = {"画质：低", "画质：中", "画质：高"};
    // The caption starts out empty and is handed to the dropdown, which has its options already.
    dd->captionText = label(de, "", 26, TextAnchor::MiddleLeft);
    dd->setValue(1, false);
    hx::Entity* ie = uitest::box(panel, "SlotName", 360, 210, 300, 56);
    skinned(ie, "tooltip");
    auto* field = ie->addComponent<InputField>();
    field->textComponent = label(ie, "", 26, TextAnchor::MiddleLeft, {0.2f, 0.13f, 0.06f});
    field->setText("存档一：北境");

    // Tooltip fitted to its rich text.
    hx::Entity* tip = uitest::box(c, "Tooltip", 720, 780, 10, 10);
    skinned(tip, "tooltip");
    auto* tg = tip->addComponent<VerticalLayoutGroup>();
    tg->padding = {18, 18, 12, 12};
    // The group has to control the text's size so that the text's preferred size, rather than its
    // current rectangle, drives the layout.
    tg->childControlWidth = tg->childControlHeight = true;
    tg->childForceExpandHeight = false;
    auto* fit = tip->addComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    hx::Entity* tipText = tip->createChild("Text");
    tipText->addComponent<RectTransform>();
    auto* tt = tipText->addComponent<Text>();
    tt->text = "<b>火球术</b>：造成<color=red>3</color>点伤害\n冷却<i>2</i>回合";
    tt->fontSize = 26;
    tt->color = {0.15f, 0.1f, 0.05f};

    // Scroll view of cards with a scrollbar.
    hx::Entity* view = uitest::box(c, "Cards", 40, 120, 380, 600);
    skinned(view, "panel");
    // Keeps scrolled cards from being drawn over the panel's border.
    view->addComponent<RectMask2D>()->padding = 10;
    auto* scroll = view->addComponent<ScrollRect>();
    hx::Entity* content = view->createChild("Content");
    auto* contentRt = content->addComponent<RectTransform>();
    // Anchors and pivot are both at the top, so the content hangs from the view's upper edge and
    // grows downwards as its height changes.
    contentRt->anchorMin = {0, 1};
    contentRt->anchorMax = {1, 1};
    contentRt->pivot = {0.5f, 1};
    // Width is 380 - 30 = 350. Shifted left by 10 it spans x 5 to 355, and after the 16 padding
    // the cards end at 339, clear of the scrollbar at 344.
    contentRt->sizeDelta = {-30, 0};
    contentRt->anchoredPosition = {-10, 0};
    auto* cg = content->addComponent<VerticalLayoutGroup>();
    cg->padding = {16, 16, 16, 16};
    cg->spacing = 12;
    cg->childControlWidth = cg->childControlHeight = true;
    cg->childForceExpandHeight = false;
    // The height comes out as 8 * 96 for the cards + 7 * 12 spacing + 2 * 16 padding = 884. That
    // is more than the view's 600, so there is something to scroll.
    content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    const char* cards[] = {"骑士", "弓手", "法师", "牧师", "刺客", "龙骑", "巨人", "游侠"};
    const Color tones[] = {
        {0.7f, 0.25f, 0.2f}, {0.2f, 0.55f, 0.3f}, {0.25f, 0.35f, 0.75f}, {0.75f, 0.65f, 0.3f}};
    for (int i = 0; i < 8; ++i) {
        hx::Entity* card = content->createChild("Card");
        card->addComponent<RectTransform>();
        card->addComponent<LayoutElement>()->preferredHeight = 96;
        auto* bg = card->addComponent<Image>();
        bg->color = tones[i % 4];
        card->addComponent<Button>()->targetGraphic = bg;
        // Runs from attack 2, life 5 on the first card to attack 9, life 19 on the last. The
        // joined string lives only until this statement ends, so the label must take its text
        // during the call.
        label(card,
              (std::string("<b>") + cards[i] + "</b>  <size=22>攻击 " + std::to_string(2 + i) + " · 生命 " +
               std::to_string(5 + i * 2) + "</size>")
                  .c_str(),
              30, TextAnchor::MiddleLeft);
    }
    // 12 units are left free at either end of the 600-unit view.
    hx::Entity* barE = uitest::box(view, "Scrollbar", 344, 12, 24, 576);
    skinned(barE, "scroll_track");
    auto* sb = barE->addComponent<Scrollbar>();
    hx::Entity* thumb = barE->createChild("Thumb");
    sb->handleRect = thumb->addComponent<RectTransform>();
    skinned(thumb, "scroll_thumb");
    scroll->content = contentRt;
    scroll->verticalScrollbar = sb;

    // A radial cooldown over an icon-sized button.
    hx::Entity* cd = uitest::box(c, "Cooldown", 480, 130, 120, 120);
    auto* cdBack = cd->addComponent<Image>();
    cdBack->color = {0.1f, 0.1f, 0.15f, 0.85f};
    hx::Entity* cdFill = cd->createChild("Fill");
    cdFill->addComponent<RectTransform>()->stretch(6, 6, 6, 6);
    auto* pieImg = cdFill->addComponent<Image>();
    pieImg->color = {0.85f, 0.62f, 0.2f, 0.9f};
    pieImg->type = ImageType::Filled;
    // No fill method is set here, unlike on the health bar, so the sweep relies on the image's
    // default.
    pieImg->fillAmount = 0.62f;
    // Added after the fill so that the letter is drawn on top of it.
    label(cd, "<b>Q</b>", 44, TextAnchor::MiddleCenter);

    // The normalized scroll position is a fraction of the overflow, and the content's height is
    // known only after layout has run, so some frames go first.
    t.step(3);
    scroll->setVerticalNormalizedPosition(0.6f);
    dd->show();
    // Gives the sparks time to spread and the opened list time to appear before the capture.
    t.step(40);
    const std::string path = screenshotDir() + "/engine-widgets.png";
    // Stops the test when no picture could be written; the pixel checks below would say little
    // then.
    ASSERT_TRUE(t.backend().captureFrame(path));
    ASSERT_TRUE(std::filesystem::exists(path));

    // The skin loaded with its sidecar borders.
    auto normal = UiSprites::get(skin("button_normal"));
    // Must come before the border check, which dereferences the sprite.
    ASSERT_TRUE(normal);
    EXPECT_GT(normal->borderLeft, 0);

    const float s = root->getComponent<Canvas>()->scaleFactor();
    // Turns reference units into frame pixels. With s = 2/3, y = 1040 in the title bar is read at
    // row 693.
    auto px = [&](float x, float y) {
        return t.backend().pixel(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    // Not blank: the board shows green in the middle-bottom of the view.
    Vec3 boardAt = cam->worldToScreenPoint({0, -2.5f, 0});
    // y -2.5 is in front of the cards and of the path line, which comes no nearer than -1.4, so
    // bare board is expected here.
    Color board = t.backend().pixel(static_cast<int>(boardAt.x), static_cast<int>(boardAt.y));
    // The two square colours differ by 0.14 and 0.16 between green and red, so the 0.05 margin
    // holds whichever square is hit.
    EXPECT_GT(board.g, board.r + 0.05f);
    // The start button shows its skin's crimson at its edge band, away from the label.
    UiRect br = start->getComponent<RectTransform>()->rect();
    // 24 units in from the left edge at half height, while the short label sits in the middle of
    // the 300-unit button.
    Color onButton = px(br.x + 24, br.center().y);
    EXPECT_GT(onButton.r, onButton.g + 0.15f);
    EXPECT_GT(onButton.r, onButton.b + 0.15f);
    // Label pixels: some bright text pixels along the button's centre line.
    int bright = 0;
    // 1 / s is 1.5 units, or one frame pixel, so no column of the middle 100 units is skipped.
    for (float x = br.x + 100; x < br.xMax() - 100; x += 1.0f / s) {
        Color p = px(x, br.center().y);
        // The limits sit a little below the label colour (0.96, 0.92, 0.82), so slightly blended
        // glyph pixels count while the crimson skin does not.
        bright += p.r > 0.85f && p.g > 0.8f && p.b > 0.65f;
    }
    EXPECT_GT(bright, 3);
    // The title bar's text.
    int titleInk = 0;
    // Scans the start of the title at half the bar's height, one frame pixel at a time.
    for (float x = 20; x < 400; x += 1.0f / s) {
        Color p = px(x, 1040);
        titleInk += p.r > 0.85f && p.g > 0.8f;
    }
    EXPECT_GT(titleInk, 5);
    // The dropdown list is open and drawn over the panel.
    ASSERT_TRUE(dd->isShown());
}

} // namespace
