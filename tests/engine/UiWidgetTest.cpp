/*
 * Drives widgets as a player would and checks their values, rectangles and callbacks. Mouse, touch
 * and key input is followed by an engine step before its effect is checked, while setters and
 * Button::click take effect at once. Every canvas comes from uitest::screenCanvas, one unit per
 * pixel, and boxes are placed from the bottom left, so a pointer position can be read straight off
 * the rectangles given to uitest::box. The tests of the scroll view share makeScrollView; the
 * others build their widgets themselves.
 */
#include "TestEngine.h"
#include "UiTestSupport.h"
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

#include <gtest/gtest.h>

namespace {

using namespace hx::ui;
using hxtest::TestEngine;

TestEngine::Options systems() {
    return TestEngine::Options{.systems = true};
}

TEST(UiWidgetTest, SliderFollowsTheDragClampsAndRounds) {
    TestEngine t(systems());
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* e = uitest::box(canvas->entity(), "Volume", 100, 100, 400, 40);
    e->addComponent<Image>();
    auto* slider = e->addComponent<Slider>();
    hx::Entity* fill = e->createChild("Fill");
    auto* fillRect = fill->addComponent<RectTransform>();
    fill->addComponent<Image>();
    slider->fillRect = fillRect;
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    t.step();

    // The slider covers x 100 to 500, so the value is 10 x (x - 100) / 400: 2.5 at 200 and 7.5 at
    // 400.
    t.moveMouse(200, 120); // a quarter along
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    t.moveMouse(400, 120);
    t.step();
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    t.moveMouse(900, 500); // beyond the end, off the slider: still dragging, clamped
    t.step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    t.moveMouse(150, 120);
    t.step();
    EXPECT_FLOAT_EQ(slider->value(), 10); // released: no more following
    // One report for each change: the step after the release adds nothing.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10}));
    // The fill's anchors reach the value.
    EXPECT_NEAR(fillRect->anchorMax.x, 1.0f, 1e-4f);

    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->setValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // A NaN must not become the value. The slider already stands at 0, which is also its minimum,
    // so keeping the old value and falling back to the minimum both pass.
    slider->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

// Plain pointers into the scene that makeScrollView builds; the struct owns none of them.
struct ScrollView {
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
    std::vector<Button*> cards;
};

// A 300-high viewport over a list of 10 cards of 100 (+10 spacing), with a vertical scrollbar.
ScrollView makeScrollView(hx::Entity* canvas) {
    ScrollView v;
    hx::Entity* view = uitest::box(canvas, "Cards", 100, 100, 400, 300);
    view->addComponent<Image>()->color = {0, 0, 0, 0.3f};
    view->addComponent<RectMask2D>();
    v.scroll = view->addComponent<ScrollRect>();
    hx::Entity* content = view->createChild("Content");
    v.content = content->addComponent<RectTransform>();
    // Anchored along the viewport's top edge with its pivot there, the content grows downwards:
    // anchoredPosition.y is 0 when the top shows and rises as the view scrolls down.
    v.content->anchorMin = {0, 1};
    v.content->anchorMax = {1, 1};
    v.content->pivot = {0.5f, 1};
    // The anchors span the viewport's width, so a zero delta gives the content that width; the
    // height comes from the fitter below.
    v.content->sizeDelta = {0, 0};
    auto* group = content->addComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    // The group sizes the cards from their LayoutElement; with height expansion off they stay at
    // 100, so the fitter arrives at 10 x 100 + 9 x 10 = 1090.
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandHeight = false;
    content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        hx::Entity* card = content->createChild("Card");
        card->addComponent<RectTransform>();
        card->addComponent<LayoutElement>()->preferredHeight = 100;
        card->addComponent<Image>();
        v.cards.push_back(card->addComponent<Button>());
    }
    // The bar is the view's sibling, not its child, so the mask does not clip it; it starts at x
    // 510, just right of the view's edge at 500.
    hx::Entity* barE = uitest::box(canvas, "Bar", 510, 100, 20, 300);
    barE->addComponent<Image>();
    v.bar = barE->addComponent<Scrollbar>();
    hx::Entity* handle = barE->createChild("Handle");
    v.bar->handleRect = handle->addComponent<RectTransform>();
    handle->addComponent<Image>();
    v.scroll->content = v.content;
    v.scroll->verticalScrollbar = v.bar;
    return v;
}

TEST(UiWidgetTest, ScrollViewWheelDragClampAndScrollbar) {
    TestEngine t(systems());
    Canvas* canvas = uitest::screenCanvas();
    ScrollView v = makeScrollView(canvas->entity());
    t.step(2);
    EXPECT_NEAR(v.content->rect().h, 10 * 100 + 9 * 10, 0.01f);
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f); // top shown
    // The handle's share is the visible part of the content, 300 / 1090, about 0.275.
    EXPECT_NEAR(v.bar->size(), 300.0f / 1090.0f, 1e-3f);

    // Wheel down two notches over a card inside the view.
    t.moveMouse(300, 300);
    t.step();
    t.input().wheel(-2);
    t.step();
    // Two notches of 40 units each leave 790 - 80 = 710 of the scrollable 790 below, a normalized
    // position of about 0.9.
    EXPECT_NEAR(v.content->anchoredPosition.y, 2 * 40, 0.01f);
    EXPECT_LT(v.scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(v.bar->value(), v.scroll->verticalNormalizedPosition(), 1e-4f);

    // Wheel outside the view does nothing.
    t.moveMouse(800, 600);
    t.step();
    t.input().wheel(-2);
    t.step();
    EXPECT_NEAR(v.content->anchoredPosition.y, 80, 0.01f);

    // Drag the content up by 100 pixels: it follows; far beyond the end it clamps.
    t.moveMouse(300, 200);
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.moveMouse(300, 300);
    t.step();
    EXPECT_NEAR(v.content->anchoredPosition.y, 180, 0.01f);
    t.moveMouse(300, 5000);
    t.step(2);
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(v.content->anchoredPosition.y, 1090 - 300, 0.01f);
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();

    // The scrollbar drives the view.
    v.bar->setValue(0.5f);
    // No step in between: setting the bar's value moves the view at once, and the next lines show
    // the link working the other way too.
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    v.scroll->setVerticalNormalizedPosition(2); // clamped
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(v.bar->value(), 1.0f, 1e-4f);

    // A card scrolled out of the viewport is clipped away from hits.
    int clicks = 0;
    v.cards[9]->onClick.addListener([&] { ++clicks; });
    hx::Vec2 below{300, 50}; // under the view: the last card is there in content space, but masked
    t.click(below.x, below.y);
    t.step();
    EXPECT_EQ(clicks, 0);
}

// Drives one pointer, the mouse or a finger, through the same press / move / release calls.
struct DragPointer {
    TestEngine& t;
    int finger; // -1: the mouse
    void press(float x, float y) {
        if (finger < 0) {
            // The mouse is moved first because its press carries no position, unlike a touch.
            t.moveMouse(x, y);
            t.input().pressMouse(hx::MouseButton::Left);
        } else {
            t.input().beginTouch(finger, x, y);
        }
    }
    void move(float x, float y) {
        if (finger < 0) {
            t.moveMouse(x, y);
        } else {
            t.input().moveTouch(finger, x, y);
        }
    }
    void release(float x, float y) {
        if (finger < 0) {
            t.moveMouse(x, y);
            t.input().releaseMouse(hx::MouseButton::Left);
        } else {
            t.input().endTouch(finger, x, y);
        }
    }
};

TEST(UiWidgetTest, AFingerDragsTheScrollViewExactlyAsTheMouseDoes) {
    std::vector<std::vector<float>> traces;
    // The mouse runs first and gives the reference trace; ids 0 and 7 show that the finger's
    // number makes no difference. Each round has its own engine, so nothing carries over.
    for (int finger : {-1, 0, 7}) {
        SCOPED_TRACE(finger);
        TestEngine t(systems());
        Canvas* canvas = uitest::screenCanvas();
        ScrollView v = makeScrollView(canvas->entity());
        int clicks = 0;
        v.cards[0]->onClick.addListener([&] { ++clicks; });
        t.step(2);
        DragPointer p{t, finger};
        std::vector<float> trace;
        // Each action gets a step of its own and leaves one entry, so the traces can be compared
        // position by position.
        auto record = [&] {
            t.step();
            trace.push_back(v.content->anchoredPosition.y);
        };

        // A tap on the top card clicks it and scrolls nothing.
        p.press(300, 350);
        // The top card covers y 300 to 400 while nothing is scrolled, so the press has landed on
        // it.
        record();
        p.release(300, 350);
        record();
        EXPECT_EQ(clicks, 1);
        EXPECT_NEAR(v.content->anchoredPosition.y, 0, 0.01f);

        // Under the threshold nothing moves; past it the content follows the pointer.
        p.press(300, 200);
        record();
        p.move(300, 203);
        record();
        EXPECT_NEAR(v.content->anchoredPosition.y, 0, 0.01f);
        p.move(300, 303);
        record();
        // The drag counts from the last position before it began, 203, not from the press at 200:
        // 303 - 203 = 100.
        EXPECT_NEAR(v.content->anchoredPosition.y, 100, 0.01f);
        p.move(300, 5000); // far off the view, still held: clamped at the end
        record();
        EXPECT_NEAR(v.content->anchoredPosition.y, 1090 - 300, 0.01f);
        p.move(300, 4800);
        record();
        // The clamp keeps no memory of the overshoot: going back 200 pixels moves the content at
        // once, from 790 to 590.
        EXPECT_NEAR(v.content->anchoredPosition.y, 1090 - 500, 0.01f);
        p.release(300, 4800);
        record();
        p.move(300, 4000); // released: moving no longer scrolls
        record();
        EXPECT_NEAR(v.content->anchoredPosition.y, 1090 - 500, 0.01f);

        // A press outside the view does not start a drag when it then moves over the view.
        p.press(800, 200);
        record();
        // The view ends at x 500, so the press at 800 was outside; a drag belongs to where it was
        // pressed, not to where the pointer goes.
        p.move(300, 200);
        record();
        p.move(300, 100);
        record();
        EXPECT_NEAR(v.content->anchoredPosition.y, 1090 - 500, 0.01f);
        p.release(300, 100);
        record();
        traces.push_back(trace);
    }
    // Exact comparison, without tolerance: touch and mouse have to yield the same float at every
    // step.
    EXPECT_EQ(traces[1], traces[0]);
    EXPECT_EQ(traces[2], traces[0]);
}

TEST(UiWidgetTest, OneScrollDragAtATimeAndTheOtherFingerIsIgnored) {
    TestEngine t(systems());
    Canvas* canvas = uitest::screenCanvas();
    ScrollView v = makeScrollView(canvas->entity());
    t.step(2);
    t.input().beginTouch(1, 300, 200);
    t.step();
    t.input().moveTouch(1, 300, 250);
    t.step();
    EXPECT_NEAR(v.content->anchoredPosition.y, 50, 0.01f);
    // A second finger and the mouse join in; only finger 1 drives the content.
    t.input().beginTouch(2, 300, 300);
    t.moveMouse(300, 300);
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.input().moveTouch(2, 300, 400);
    t.moveMouse(300, 400);
    t.step();
    EXPECT_NEAR(v.content->anchoredPosition.y, 50, 0.01f);
    t.input().moveTouch(1, 300, 280);
    t.step();
    // Finger 1 went from 250 to 280, so 30 are added to 50; the 100 pixels moved by the others
    // count for nothing.
    EXPECT_NEAR(v.content->anchoredPosition.y, 80, 0.01f);
    // Finger 1 lifts: the others were not pressed when the drag was free, so nothing follows them.
    t.input().endTouch(1, 300, 280);
    t.step();
    t.input().moveTouch(2, 300, 200);
    t.moveMouse(300, 200);
    t.step();
    EXPECT_NEAR(v.content->anchoredPosition.y, 80, 0.01f);
    // A canceled touch (focus lost) ends a drag too.
    t.input().releaseMouse(hx::MouseButton::Left);
    t.input().endTouch(2, 300, 200);
    t.step();
    t.input().beginTouch(3, 300, 200);
    t.step();
    t.input().moveTouch(3, 300, 260);
    t.step();
    EXPECT_NEAR(v.content->anchoredPosition.y, 140, 0.01f);
    t.input().focusLost();
    t.step();
    t.input().moveTouch(3, 300, 300);
    t.step();
    // Had the drag survived, the 40 pixels from 260 to 300 would have brought this to 180.
    EXPECT_NEAR(v.content->anchoredPosition.y, 140, 0.01f);
}

TEST(UiWidgetTest, ScrollbarDragsItsHandle) {
    TestEngine t(systems());
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* barE = uitest::box(canvas->entity(), "Bar", 100, 100, 20, 400);
    barE->addComponent<Image>();
    auto* bar = barE->addComponent<Scrollbar>();
    hx::Entity* handle = barE->createChild("Handle");
    bar->handleRect = handle->addComponent<RectTransform>();
    handle->addComponent<Image>();
    bar->setSize(0.25f);
    bar->setValue(0);
    t.step();
    // A size of 0.25 on a 400 high track gives a handle 100 high, which leaves 300 for it to
    // travel; at value 0 it sits at the bottom.
    EXPECT_NEAR(bar->handleRect->rect().y, 100, 0.01f);
    EXPECT_NEAR(bar->handleRect->rect().h, 100, 0.01f);
    // Grab the handle 10 px above its centre, move 150 px up: value follows by 150 / 300.
    t.moveMouse(110, 160);
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    // Taking hold of the handle off its centre must not move it; centring it on the pointer would
    // give 10 / 300, about 0.033.
    EXPECT_NEAR(bar->value(), 0, 1e-4f);
    t.moveMouse(110, 310);
    t.step();
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    // A press on the track jumps the handle's centre there.
    t.click(110, 450);
    t.step();
    // The press is 350 up the track; less half the handle, 50, that is the full travel of 300, so
    // the value is 1.
    EXPECT_NEAR(bar->value(), (350.0f - 50) / 300.0f, 1e-3f);
}

TEST(UiWidgetTest, DropdownOpensChoosesAndClosesOnAClickElsewhere) {
    TestEngine t(systems());
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* e = uitest::box(canvas->entity(), "Quality", 200, 500, 300, 50);
    e->addComponent<Image>();
    auto* dd = e->addComponent<Dropdown>();
    hx::Entity* caption = e->createChild("Label");
    caption->addComponent<RectTransform>()->stretch(10, 0, 10, 0);
    dd->captionText = caption->addComponent<Text>();
    dd->options = {"低", "中", "高"};
    dd->itemHeight = 40;
    std::vector<int> changes;
    dd->onValueChanged.addListener([&](int v) { changes.push_back(v); });
    t.step();
    EXPECT_EQ(dd->captionText->text, "低");

    t.click(350, 525);
    t.step();
    ASSERT_TRUE(dd->isShown());
    hx::Entity* list = dd->list();
    UiRect lr = list->getComponent<RectTransform>()->rect();
    EXPECT_NEAR(lr.yMax(), 498, 0.01f); // just under the caption
    EXPECT_EQ(list->childCount(), 3u);
    t.step();
    // Third item: 8 px padding, 40 each, from the list's top.
    t.click(350, lr.yMax() - 8 - 2 * 40 - 20);
    // The click landed at 498 - 8 - 80 - 20 = 390, the middle of the third item.
    t.step();
    EXPECT_FALSE(dd->isShown());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(dd->captionText->text, "高");
    EXPECT_EQ(changes, (std::vector<int>{2}));

    // Open, then click far away: closes without a change, and the click goes nowhere else.
    int other = 0;
    hx::Entity* b = uitest::box(canvas->entity(), "Other", 900, 100, 100, 50);
    b->addComponent<Image>();
    b->addComponent<Button>()->onClick.addListener([&] { ++other; });
    t.step();
    t.click(350, 525);
    t.step();
    ASSERT_TRUE(dd->isShown());
    t.click(950, 125);
    t.step();
    EXPECT_FALSE(dd->isShown());
    // The button lies under the click at (950, 125), so a count of 0 shows that closing the list
    // used the click up.
    EXPECT_EQ(other, 0);
    EXPECT_EQ(changes.size(), 1u);
}

TEST(UiWidgetTest, InputFieldEditsUtf8WithCaretSelectionAndLimit) {
    TestEngine t(systems());
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* e = uitest::box(canvas->entity(), "SlotName", 100, 100, 400, 50);
    e->addComponent<Image>();
    auto* field = e->addComponent<InputField>();
    hx::Entity* textE = e->createChild("Text");
    textE->addComponent<RectTransform>()->stretch(10, 0, 10, 0);
    auto* text = textE->addComponent<Text>();
    text->fontSize = 24;
    text->alignment = TextAnchor::MiddleLeft;
    field->textComponent = text;
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    t.step();

    t.click(300, 125);
    t.step();
    ASSERT_TRUE(field->isFocused());
    t.input().textInput("存档一");
    t.step();
    EXPECT_EQ(field->text(), "存档一");
    t.tapKey(hx::Key::Backspace);
    t.step();
    // Backspace takes off a whole character, all three of its bytes, not the last byte.
    EXPECT_EQ(field->text(), "存档");
    t.tapKey(hx::Key::LeftArrow);
    t.step();
    t.input().textInput("A");
    t.step();
    EXPECT_EQ(field->text(), "存A档");
    // Shift+Right selects the next character; typing replaces it.
    t.pressKey(hx::Key::LeftShift);
    t.tapKey(hx::Key::RightArrow);
    t.step();
    t.releaseKey(hx::Key::LeftShift);
    // Caret and anchor are byte offsets into the UTF-8 text, 3 + 1 = 4 and 4 + 3 = 7; the anchor
    // stays where the selection began.
    EXPECT_EQ(field->selectionAnchor(), std::string("存A").size());
    EXPECT_EQ(field->caret(), std::string("存A档").size());
    t.input().textInput("盘");
    t.step();
    EXPECT_EQ(field->text(), "存A盘");
    t.tapKey(hx::Key::Home);
    t.step();
    t.tapKey(hx::Key::Delete);
    t.step();
    EXPECT_EQ(field->text(), "A盘");
    // The limit counts code points; control characters are dropped.
    t.input().textInput("一二三四五\t六");
    t.step();
    // The two characters present leave room for four of the six typed once the tab is gone; they
    // go in at the caret, which Home left at the start, and the rest is cut.
    EXPECT_EQ(field->text(), "一二三四A盘");
    EXPECT_EQ(text->text, field->text());

    t.tapKey(hx::Key::Return);
    t.step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"一二三四A盘"}));

    // Focus again, then a press elsewhere ends the edit.
    t.click(300, 125);
    t.step();
    EXPECT_TRUE(field->isFocused());
    t.click(900, 600);
    t.step();
    EXPECT_FALSE(field->isFocused());
    // Nothing was typed this time, yet leaving the field still reports the end of the edit.
    EXPECT_EQ(ended.size(), 2u);
}

TEST(UiWidgetTest, TogglesInAGroupAndButtonTints) {
    TestEngine t(systems());
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* groupE = uitest::box(canvas->entity(), "Speed", 0, 0, 600, 100);
    auto* group = groupE->addComponent<ToggleGroup>();
    Toggle* toggles[3];
    Image* checks[3];
    for (int i = 0; i < 3; ++i) {
        hx::Entity* e = uitest::box(groupE, "Toggle", 200.0f * i, 0, 100, 50);
        e->addComponent<Image>();
        toggles[i] = e->addComponent<Toggle>();
        hx::Entity* check = e->createChild("Check");
        check->addComponent<RectTransform>()->stretch();
        checks[i] = check->addComponent<Image>();
        toggles[i]->graphic = checks[i];
        toggles[i]->group = group;
        toggles[i]->setIsOn(i == 0, false);
    }
    t.step();
    EXPECT_TRUE(checks[0]->enabled());
    EXPECT_FALSE(checks[1]->enabled());
    // The toggles start at x 0, 200 and 400, so 450 hits the third; the group then turns the first
    // one off.
    t.click(450, 25);
    t.step();
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(checks[0]->enabled());
    t.click(450, 25); // the one that is on cannot be clicked off
    t.step();
    EXPECT_TRUE(toggles[2]->isOn());

    hx::Entity* be = uitest::box(canvas->entity(), "Go", 700, 300, 100, 50);
    auto* img = be->addComponent<Image>();
    auto* button = be->addComponent<Button>();
    button->targetGraphic = img;
    button->colors.highlightedColor = {1, 0, 0, 1};
    button->colors.disabledColor = {0, 0, 1, 1};
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    t.moveMouse(750, 325);
    t.step(2);
    // The button writes its state colour to the image's tint, and the pointer rests inside the box
    // from x 700 to 800.
    EXPECT_EQ(img->tint, (hx::Color{1, 0, 0, 1}));
    button->interactable = false;
    t.step();
    // The pointer is still over the button, so disabled must win over highlighted.
    EXPECT_EQ(img->tint, (hx::Color{0, 0, 1, 1}));
    // Neither a call nor a pointer click may get through while the button is not interactable.
    button->click();
    t.click(750, 325);
    t.step();
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    button->click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
