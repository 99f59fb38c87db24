#pragma once

// The widgets and fills shared by the card face (CardC) and the collection's big card (AllCardShow):
// picture, rarity frame, skill box, charge badge with its colour pips, combo icons, stats, skill text
// and origin line. The look is built by CardFaceTemplate; the faces only fill it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CardDateBase.h"
#include "game/views/ViewBuild.h"

#include <string>
#include <vector>

class StateShowC;

class CardFace : public hx::Component {
public:
    // How one charge pip is cut out of its round picture: a pie of `fill` (0..1) from the top,
    // clockwise or not. The badge shows one, two or three colours as one disc, two halves or three
    // thirds (the third colour is the whole disc behind the other two).
    struct PipMask {
        float fill = 1;
        bool clockwise = true;
        friend bool operator==(const PipMask&, const PipMask&) = default;
        HX_FIELDS(fill, clockwise)
    };

    ::CardDateBase::Card TheCard;
    hx::Handle<hx::ui::Canvas> canvas;
    hx::Handle<::StateShowC> StateShowC;
    hx::Handle<hx::ui::Text> NameText;
    hx::Handle<hx::ui::Image> Rare;
    hx::Handle<hx::ui::Image> Tu;
    hx::Handle<hx::ui::Image> NeiRong;
    hx::Handle<hx::Entity> Power;
    hx::Handle<hx::ui::Text> PowerText;
    // The masks are the pips' own pictures: a mask is applied by cutting its pip (see PipMask).
    hx::Handle<hx::ui::Image> mask1;
    hx::Handle<hx::ui::Image> Power1;
    hx::Handle<hx::ui::Image> mask2;
    hx::Handle<hx::ui::Image> Power2;
    hx::Handle<hx::ui::Image> Power3;
    hx::Handle<hx::ui::Image> Combo1;
    hx::Handle<hx::ui::Image> Combo2;
    hx::Handle<hx::ui::Image> Combo3;
    hx::Handle<hx::Entity> Magic;
    hx::Handle<hx::ui::Text> MagicText;
    hx::Handle<hx::Entity> Sheild;
    hx::Handle<hx::ui::Text> SheildText;
    hx::Handle<hx::Entity> Health;
    hx::Handle<hx::ui::Text> HealthText;
    hx::Handle<hx::Entity> Attack;
    hx::Handle<hx::ui::Text> AttackText;
    hx::Handle<hx::ui::Text> SkillName;
    hx::Handle<hx::ui::Text> Skill;
    hx::Handle<hx::ui::Text> ZhongZu;
    hx::Handle<hx::Entity> FixGo;
    hx::Handle<hx::Entity> Choice;
    // Pictures: rarity frames 0..3, active and passive skill boxes and the plain box of a card without
    // any skill; pip masks 0..4; pips and unlit combo icons by CardDateBase::ColourType value; lit combo
    // icons (for the slots that light them).
    std::string White, Bule, Purple, Gold, ZhuDong, BeiDong, Plain;
    std::vector<PipMask> Mask;
    std::vector<std::string> PowerColor;
    std::vector<std::string> ComboDark;
    std::vector<std::string> ComboLight;
    bool IsBlockLast = false;
    // The face's size in canvas units.
    static constexpr float kWidth = 256;
    static constexpr float kHeight = 360;
    HX_FIELDS(TheCard, canvas, StateShowC, NameText, Rare, Tu, NeiRong, Power, PowerText, mask1, Power1,
              mask2, Power2, Power3, Combo1, Combo2, Combo3, Magic, MagicText, Sheild, SheildText, Health,
              HealthText, Attack, AttackText, SkillName, Skill, ZhongZu, FixGo, Choice, White, Bule, Purple,
              Gold, ZhuDong, BeiDong, Plain, Mask, PowerColor, ComboDark, ComboLight, IsBlockLast)

    // The skill text of TheCard (the card-face markup: the tower text in a tower run when it has one).
    std::string GetSkillNeiRong() const;
    // What the skill box of a card without any skill says.
    static constexpr const char* kNoSkill = "无特殊技能";

    // The picture shown for a card: its own, else the portrait packed for its number (CardPortrait).
    static std::string Portrait(const ::CardDateBase::Card& card);
    // The same for the small picture (Tus, else Tu, else the placeholder).
    static std::string SmallPortrait(const ::CardDateBase::Card& card);
    // The origin line: nation, country and job names.
    static std::string Origin(const ::CardDateBase::Card& card);

protected:
    // Fills every widget from TheCard against the table row `table`. coloured: the card-face colours of
    // magic, shield and attack against the table and of health against both; otherwise (the collection)
    // only health is coloured, against the card's own Health.
    void Fill(const ::CardDateBase::Card& table, bool coloured);
    // The locked collection look: the table card's rarity frame and the passive box, no name, a grey
    // empty picture, everything else hidden.
    void FillLocked(const ::CardDateBase::Card& table);
    // Fills a collection face from table card `number` (locked or not), skipping the redraw when the
    // same entry is shown already. Returns false when it skipped.
    bool FillCollection(int number, bool locked);
    // Forget what the collection fill showed (another fill changed the face).
    void ForgetShown() { lastShownNumber_ = -1; }

    static const ::CardDateBase::Card* TableCard(int number);

private:
    const std::string& RarityFrame(int rare) const;
    void FillPower();
    void FillCombos();
    static void Cut(hx::ui::Image* pip, const PipMask& mask);
    const std::string& Pick(const std::vector<std::string>& pictures,
                            ::CardDateBase::ColourType colour) const;

    // The table number the last collection fill showed (-1 none): the redraw skip compares with it,
    // so a face that showed another entry in between is always redrawn.
    int lastShownNumber_ = -1;
};
