/*
 * Builds the widget tree of a card face and stores the handles and picture names that CardFace
 * later fills from. Prepare runs before the face component is added and gives the root its
 * rectangle, canvas and long press; Wire then creates the children and connects them. Positions
 * are in face units from the top left corner, and creation order matters where widgets overlap,
 * since later ones lie on top.
 */
#include "game/views/CardFaceTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/views/LongTimePressedButtonController.h"
#include "game/views/StateShowC.h"
#include "game/views/ViewBuild.h"

#include <array>

namespace {

using hx::ui::TextAnchor;
using ViewBuild::Child;
using ViewBuild::Label;

// The order must match the values of ColourType, because CardFace::Pick uses the value as an
// index. Each name is also part of the object names: "Fire" gives pip_Fire.png,
// combo_Fire_dark.png and combo_Fire_light.png.
constexpr std::array<const char*, 9> kColours = {"Empty", "Light", "Wind",   "Water", "Fire",
                                                 "Earth", "Dark",  "Attack", "All"};
// Face canvas: 100 units per world unit, text drawn at 1.5 pixels per unit so a face enlarged on hover
// stays sharp.
constexpr float kUnitsPerWorld = 100;
constexpr float kTextDensity = 1.5f;

hx::ui::Image* Pic(hx::Entity& parent, const char* name, const std::string& object, float x, float y, float w,
                   float h) {
    return ViewBuild::Picture(parent, name, CardFaceTemplate::Picture(object), x, y, w, h);
}

// A stat gem with its number.
hx::Entity* Stat(hx::Entity& root, const char* name, const char* gem, float x, float y, float size, int font,
                 hx::Handle<hx::ui::Text>& text) {
    hx::Entity* e = Child(root, name, x, y, size, size);
    Pic(*e, "Gem", std::string("stat_") + gem + ".png", 0, 0, size, size);
    text = Label(*e, "Text", 0, 0, size, size, font, hx::Color::white(), TextAnchor::MiddleCenter);
    return e;
}

} // namespace

std::string CardFaceTemplate::Picture(const std::string& object) {
    return std::string(kArchive) + ":face/" + object;
}

void CardFaceTemplate::Prepare(hx::Entity& root, bool ownCanvas) {
    // The root may be a live object that already has a rectangle, so that one is reused and only
    // resized.
    auto* rt = root.getComponent<hx::ui::RectTransform>();
    if (!rt) {
        rt = root.addComponent<hx::ui::RectTransform>();
    }
    rt->sizeDelta = {CardFace::kWidth, CardFace::kHeight};
    if (ownCanvas) {
        // At 100 units per world unit the 256 x 360 face measures 2.56 x 3.6 in the world.
        ViewBuild::WorldCanvas(root, CardFace::kWidth, CardFace::kHeight, 0, kUnitsPerWorld, kTextDensity,
                               false);
    } else {
        root.addComponent<hx::ui::Canvas>()->interfaceCanvas = false;
    }
    root.addComponent<LongTimePressedButtonController>();
}

void CardFaceTemplate::Wire(hx::Entity& root, bool, CardFace& f) {
    f.canvas = root.getComponent<hx::ui::Canvas>();
    f.White = Picture("frame_0.png");
    f.Bule = Picture("frame_1.png");
    f.Purple = Picture("frame_2.png");
    f.Gold = Picture("frame_3.png");
    f.ZhuDong = Picture("skill_active.png");
    f.BeiDong = Picture("skill_passive.png");
    f.Plain = Picture("skill_plain.png");
    // Two colours: right and left half; three: a third each way from the top over the third colour;
    // one: the whole disc.
    f.Mask = {{0.5f, true}, {0.5f, false}, {1 / 3.0f, true}, {1 / 3.0f, false}, {1, true}};
    // The lists grow by appending, so they must be empty at the start, as they are on a newly
    // added face. Their positions are the colour values.
    for (const char* c : kColours) {
        f.PowerColor.push_back(Picture(std::string("pip_") + c + ".png"));
        f.ComboDark.push_back(Picture(std::string("combo_") + c + "_dark.png"));
        f.ComboLight.push_back(Picture(std::string("combo_") + c + "_light.png"));
    }

    // The highlight sticks out 12 units on every side (256 + 24 = 280, 360 + 24 = 384) and is
    // created before the frame, so only its rim shows around the card.
    auto* choice = Pic(root, "Choice", "choice.png", -12, -12, 280, 384);
    choice->type = hx::ui::ImageType::Sliced;
    f.Choice = choice->entity();
    f.Choice->setActive(false);
    f.Rare = Pic(root, "Rare", "frame_0.png", 0, 0, CardFace::kWidth, CardFace::kHeight);
    f.Rare->raycastTarget = true; // the face takes the pointer over its whole frame
    // Created without a picture; CardFace::Fill sets the portrait later.
    f.Tu = ViewBuild::Picture(root, "Tu", "", 20, 46, 216, 160);
    f.NeiRong = Pic(root, "NeiRong", "skill_active.png", 16, 204, 224, 116);
    f.SkillName =
        Label(root, "SkillName", 40, 208, 176, 24, 15, ViewBuild::kParchment, TextAnchor::MiddleCenter);
    // Long names shrink from size 15 down to 10 to stay within the strip; the other texts with
    // bestFit work the same way with their own limits.
    f.SkillName->bestFit = true;
    f.SkillName->bestFitMinSize = 10;
    f.SkillName->bestFitMaxSize = 15;
    f.Skill = Label(root, "Skill", 27, 231, 202, 74, 16, ViewBuild::kInk, TextAnchor::MiddleLeft);
    f.Skill->bestFit = true;
    f.Skill->bestFitMinSize = 10;
    f.Skill->bestFitMaxSize = 16;
    f.Skill->lineSpacing = 1.05f;
    f.NameText = Label(root, "NameText", 46, 13, 184, 28, 19, ViewBuild::kInk, TextAnchor::MiddleCenter);
    f.NameText->bestFit = true;
    f.NameText->bestFitMinSize = 12;
    f.NameText->bestFitMaxSize = 19;
    f.ZhongZu = Label(root, "ZhongZu", 58, 318, 140, 20, 14, ViewBuild::kParchment, TextAnchor::MiddleCenter);
    f.ZhongZu->bestFit = true;
    f.ZhongZu->bestFitMinSize = 9;
    f.ZhongZu->bestFitMaxSize = 14;

    // Everything of the badge hangs under this entity, so CardFace hides it in one step. The
    // 44-unit pips sit centred in the 56-unit badge, 6 units in from each side.
    hx::Entity* power = Child(root, "Power", 2, 2, 56, 56);
    f.Power = power;
    // Power3 comes first so that it lies behind the two cut pips; the ring and the number come
    // after the pips and cover them.
    f.Power3 = Pic(*power, "Power3", "pip_Empty.png", 6, 6, 44, 44);
    f.Power1 = Pic(*power, "Power1", "pip_Empty.png", 6, 6, 44, 44);
    f.Power2 = Pic(*power, "Power2", "pip_Empty.png", 6, 6, 44, 44);
    f.mask1 = f.Power1;
    f.mask2 = f.Power2;
    Pic(*power, "Ring", "badge.png", 0, 0, 56, 56);
    f.PowerText =
        Label(*power, "PowerText", 14, 14, 28, 28, 19, hx::Color::white(), TextAnchor::MiddleCenter);

    // The icons are 24 wide and 24 apart, so they touch and fill from left to right.
    f.Combo1 = Pic(root, "Combo1", "combo_Empty_dark.png", 160, 50, 24, 24);
    f.Combo2 = Pic(root, "Combo2", "combo_Empty_dark.png", 184, 50, 24, 24);
    f.Combo3 = Pic(root, "Combo3", "combo_Empty_dark.png", 208, 50, 24, 24);
    f.FixGo = Pic(root, "FixGo", "fix.png", 92, 180, 72, 26)->entity();
    f.FixGo->setActive(false);

    // The gems mirror each other: magic starts 12 from the left and shield ends at 198 + 46 = 244,
    // 12 from the right; attack and health keep 2 units in the same way.
    f.Magic = Stat(root, "Magic", "magic", 12, 164, 46, 19, f.MagicText);
    f.Sheild = Stat(root, "Sheild", "shield", 198, 164, 46, 19, f.SheildText);
    f.Attack = Stat(root, "Attack", "attack", 2, 302, 56, 23, f.AttackText);
    f.Health = Stat(root, "Health", "health", 198, 302, 56, 23, f.HealthText);

    StateShowC* panel = StateShowC::Create(root);
    auto* prt = panel->getComponent<hx::ui::RectTransform>();
    // Both anchors are the face's (1, 1) corner, and the x offset of kCardGap puts the panel
    // beside the card instead of over it.
    prt->anchorMin = prt->anchorMax = {1, 1};
    prt->anchoredPosition = {StateShowC::kCardGap, 0};
    // Starts hidden, so a new face shows only the card.
    panel->entity()->setActive(false);
    f.StateShowC = panel;
}
