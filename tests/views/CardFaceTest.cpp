// The card face: every field shown for each rarity and skill kind, refills of a reused face, the
// collection's locked and unlocked faces, hover and the info panel beside the face, and a sheet of faces.

#include "ViewsFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "game/frontend/AllCardC.h"
#include "game/views/CardC.h"
#include "game/views/CardFaceTemplate.h"
#include "game/views/CardPortrait.h"
#include "game/views/StateShowC.h"
#include "game/views/StateTipsC.h"
#include "game/views/ViewBuild.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Card = CardDateBase::Card;

template <class T> bool Shown(const hx::Handle<T>& c) {
    return c && c->entity()->activeSelf();
}
bool Shown(const hx::Handle<hx::Entity>& e) {
    return e && e->activeSelf();
}
std::string Pic(const std::string& object) {
    return CardFaceTemplate::Picture(object);
}

struct FaceCase {
    const char* name;
    int number;
    std::function<void(Card&)> change;
    int frame;          // rarity frame shown
    bool passive;       // passive skill box, no charge badge
    int pips;           // charge colours shown (0: no badge)
    int combos;         // combo icons shown
    bool magic, shield; // marks shown
    bool fused;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class CardFaceCases : public ViewsFixture, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CardFaceCases, ShowsEveryField) {
    const FaceCase& c = GetParam();
    Card card = copy(c.number);
    if (c.change) {
        c.change(card);
    }
    CardC* face = CardC::Create();
    face->InsCard(card);

    EXPECT_EQ(face->TheCard, card);
    EXPECT_EQ(face->NameText->text, card.Name);
    EXPECT_EQ(face->Rare->spriteName, Pic("frame_" + std::to_string(c.frame) + ".png"));
    EXPECT_EQ(face->NeiRong->spriteName, Pic(c.passive ? "skill_passive.png" : "skill_active.png"));
    EXPECT_EQ(Shown(face->SkillName), !c.passive);
    if (!c.passive) {
        EXPECT_EQ(face->SkillName->text, card.SkillName);
    }
    EXPECT_EQ(Shown(face->Power), c.pips > 0);
    if (c.pips > 0) {
        EXPECT_EQ(face->PowerText->text, std::to_string(card.Power));
        EXPECT_EQ(Shown(face->Power2), c.pips >= 2);
        EXPECT_EQ(Shown(face->Power3), c.pips >= 3);
        const float fill = c.pips == 1 ? 1.0f : c.pips == 2 ? 0.5f : 1 / 3.0f;
        EXPECT_FLOAT_EQ(face->mask1->fillAmount, fill);
        EXPECT_TRUE(face->mask1->fillClockwise);
        if (c.pips >= 2) {
            EXPECT_FLOAT_EQ(face->mask2->fillAmount, fill);
            EXPECT_FALSE(face->mask2->fillClockwise);
        }
        EXPECT_EQ(face->Power1->spriteName, Pic("pip_" + std::string(*hx::enumName(card.colour01)) + ".png"));
    }
    EXPECT_EQ(Shown(face->Combo1), c.combos >= 1);
    EXPECT_EQ(Shown(face->Combo2), c.combos >= 2);
    EXPECT_EQ(Shown(face->Combo3), c.combos >= 3);
    if (c.combos >= 1) {
        EXPECT_EQ(face->Combo1->spriteName,
                  Pic("combo_" + std::string(*hx::enumName(card.Combo01)) + "_dark.png"));
    }
    EXPECT_EQ(Shown(face->Magic), c.magic);
    EXPECT_EQ(Shown(face->Sheild), c.shield);
    EXPECT_EQ(Shown(face->FixGo), c.fused);
    EXPECT_TRUE(Shown(face->Attack));
    EXPECT_TRUE(Shown(face->Health));
    EXPECT_EQ(face->AttackText->text, std::to_string(card.Attack));
    EXPECT_EQ(face->HealthText->text, std::to_string(card.NowHealth));
    EXPECT_EQ(face->Skill->text, face->GetSkillNeiRong());
    EXPECT_EQ(face->Tu->spriteName, CardFace::Portrait(card));
    EXPECT_FALSE(Shown(face->Choice));
    // The card counts as seen in the collection.
    EXPECT_NE(std::find(g->UnBlockCardList.begin(), g->UnBlockCardList.end(), card.Number),
              g->UnBlockCardList.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardFaceCases,
    ::testing::Values(FaceCase{"Rare0ActiveOneColour", 334, nullptr, 0, false, 1, 0, false, false, false},
                      FaceCase{"Rare0ActiveWithMagic", 336, nullptr, 0, false, 1, 0, true, false, false},
                      FaceCase{"Rare0ComboTwoWithShield", 335, nullptr, 0, false, 0, 2, false, true, false},
                      FaceCase{"Rare1ComboThree", 18, nullptr, 1, false, 0, 3, false, false, false},
                      FaceCase{"Rare2Passive", 190, nullptr, 2, true, 0, 0, true, false, false},
                      FaceCase{"Rare3PassiveFused", 180,
                               [](Card& c) {
                                   c.Rare = 3;
                                   c.Fix = 194;
                               },
                               3, true, 0, 0, false, false, true},
                      FaceCase{"ActiveTwoColours", 16,
                               [](Card& c) { c.colour02 = CardDateBase::ColourType::Water; }, 0, false, 2, 0,
                               false, false, false},
                      FaceCase{"ActiveThreeColoursAndOneCombo", 289,
                               [](Card& c) {
                                   c.colour02 = CardDateBase::ColourType::Wind;
                                   c.colour03 = CardDateBase::ColourType::Dark;
                                   c.Combo01 = CardDateBase::ColourType::Fire;
                               },
                               0, false, 3, 1, true, false, false},
                      FaceCase{"RarityOutsideTheListShowsTheFirstFrame", 334, [](Card& c) { c.Rare = 7; }, 0,
                               false, 1, 0, false, false, false}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

class CardFaceTest : public ViewsFixture {};

// A card whose row has no skill at all (an enemy card offered as a recruit) shows the plain box saying
// so, no empty skill strip and no charge badge; a text without a skill name stands in the plain box; the
// same face refilled with an active card is whole again.
TEST_F(CardFaceTest, ACardWithoutAnySkillWearsThePlainBox) {
    // A card row with no skill at all (the table's own rows may gain one).
    Card plain = copy(1);
    plain.SkillName.clear();
    plain.SkillBefore.clear();
    plain.IsPassive = false;
    CardC* face = CardC::Create();
    face->InsCard(plain);
    EXPECT_EQ(face->NeiRong->spriteName, Pic("skill_plain.png"));
    EXPECT_FALSE(Shown(face->SkillName));
    EXPECT_FALSE(Shown(face->Power));
    EXPECT_EQ(face->Skill->text, CardFace::kNoSkill);

    plain.SkillBefore = "在场时，所有敌人的攻击力+1。";
    face->InsCard(plain);
    EXPECT_EQ(face->NeiRong->spriteName, Pic("skill_plain.png"));
    EXPECT_FALSE(Shown(face->SkillName));
    EXPECT_EQ(face->Skill->text, face->GetSkillNeiRong());
    EXPECT_NE(face->Skill->text.find("攻击力"), std::string::npos);

    face->InsCard(copy(334));
    EXPECT_EQ(face->NeiRong->spriteName, Pic("skill_active.png"));
    EXPECT_TRUE(Shown(face->SkillName));
    EXPECT_TRUE(Shown(face->Power));
    EXPECT_EQ(face->Skill->text, face->GetSkillNeiRong());
}

TEST_F(CardFaceTest, StatsAreColouredAgainstTheTableCard) {
    CardC* face = CardC::Create();
    Card card = copy(336); // attack 1, magic 2
    card.Magic = table(336).Magic + 1;
    card.Attack = table(336).Attack;
    face->InsCard(card);
    EXPECT_EQ(face->MagicText->color, ViewBuild::kGreen);
    EXPECT_EQ(face->AttackText->color, hx::Color::white());

    card.Magic = table(336).Magic;
    face->InsCard(card);
    EXPECT_EQ(face->MagicText->color, hx::Color::white());
    card.Magic = 0;
    face->InsCard(card);
    EXPECT_FALSE(Shown(face->Magic));
}

TEST_F(CardFaceTest, HealthColourIsSetByEveryFill) {
    CardC* face = CardC::Create();
    Card card = copy(334);
    const int tableHealth = table(334).Health;

    card.Health = card.NowHealth = tableHealth + 3;
    face->InsCard(card); // above the table: green
    EXPECT_EQ(face->HealthText->color, ViewBuild::kGreen);

    card.Health = tableHealth - 2;
    card.NowHealth = tableHealth - 1; // above its own health, not above the table's
    face->InsCard(card);
    EXPECT_EQ(face->HealthText->color, hx::Color::white()) << "must not keep the green of the previous fill";

    card.Health = tableHealth;
    card.NowHealth = tableHealth - 2;
    face->InsCard(card);
    EXPECT_EQ(face->HealthText->color, ViewBuild::kRed);
    card.NowHealth = tableHealth;
    face->InsCard(card);
    EXPECT_EQ(face->HealthText->color, hx::Color::white());
}

TEST_F(CardFaceTest, OriginLineNamesNationCountryAndJob) {
    CardC* face = CardC::Create();
    face->InsCard(copy(16)); // Human, QiQiu, fighter
    EXPECT_EQ(face->ZhongZu->text, "人类·奇丘·战士");
    face->InsCard(copy(334)); // Human, no country
    EXPECT_EQ(face->ZhongZu->text, "人类·战士");
}

TEST_F(CardFaceTest, EveryCardShowsAPortraitOfItsOwn) {
    CardC* face = CardC::Create();
    int shown = 0;
    for (const Card& row : g->CardDateBase->CardDate) {
        if (!CardPortrait::IsShownRow(row)) {
            continue;
        }
        ++shown;
        face->InsCard(row);
        const std::string& picture = face->Tu->spriteName;
        EXPECT_EQ(picture.find("placeholder"), std::string::npos) << row.Number << " " << row.Name;
        const std::size_t colon = picture.find(':');
        ASSERT_NE(colon, std::string::npos) << picture;
        EXPECT_TRUE(hx::Archives::read(picture.substr(0, colon), picture.substr(colon + 1)))
            << row.Number << " " << row.Name << ": " << picture;
    }
    EXPECT_GT(shown, 0);
    // A card without a picture of its own shows the one packed for its number.
    face->InsCard(copy(16));
    EXPECT_EQ(face->Tu->spriteName, "AB/cardtu.tu:portrait/card_016.png");
}

// The skill text at the smallest size best fit may take, at the pixel densities faces are drawn at (a
// screen canvas at 1280x720 and 1920x1080, the world canvas of a hand face): it must fit the box, so
// best fit always finds a size that shows it whole.
TEST_F(CardFaceTest, EveryDescriptionFitsItsBoxAtTheSmallestSize) {
    CardC* face = CardC::Create();
    const float scales[] = {2 / 3.0f, 0.76f, 1.0f, 1.5f};
    const auto box = face->Skill->getComponent<hx::ui::RectTransform>()->rect();
    const int smallest = face->Skill->bestFitMinSize;
    EXPECT_GE(smallest, 10); // still readable on a face in the deck view at 1280x720
    for (int act : {1, 0}) { // the map's text, then the tower's
        g->ActNumber = act;
        for (const Card& row : g->CardDateBase->CardDate) {
            if (!CardPortrait::IsShownRow(row)) {
                continue;
            }
            face->InsCard(row);
            const auto spans = hx::ui::RichText::parse(face->Skill->text);
            for (float scale : scales) {
                const auto l =
                    hx::ui::TextLayout::build(spans, smallest, box.w, face->Skill->lineSpacing, scale);
                EXPECT_LE(l.height, box.h + 0.5f) << row.Number << " " << row.Name << " (act " << act
                                                  << ", scale " << scale << "): " << face->Skill->text;
            }
        }
    }
}

TEST_F(CardFaceTest, TowerRunsShowTheTowerText) {
    CardC* face = CardC::Create();
    g->ActNumber = 1;
    face->InsCard(copy(190));
    EXPECT_EQ(face->Skill->text, table(190).SkillBefore);
    g->ActNumber = 0;
    face->InsCard(copy(190));
    EXPECT_EQ(face->Skill->text, table(190).PataSkill);
}

TEST_F(CardFaceTest, LockedCollectionFaceShowsOnlyItsFrame) {
    auto* owner = hx::Entity::create("AllCardC")->addComponent<AllCardC>();
    CardC* face = CardC::Create();
    face->InsBlockCard(190, 1, owner);
    EXPECT_TRUE(face->IsAllCard);
    EXPECT_TRUE(face->IsBlockLast);
    EXPECT_EQ(face->NameText->text, "");
    EXPECT_EQ(face->Tu->spriteName, "");
    EXPECT_EQ(face->Tu->color, ViewBuild::kLockedGrey);
    EXPECT_EQ(face->Rare->spriteName, Pic("frame_2.png"));
    EXPECT_EQ(face->NeiRong->spriteName, Pic("skill_passive.png"));
    for (bool shown : {Shown(face->Power), Shown(face->SkillName), Shown(face->Combo1), Shown(face->Magic),
                       Shown(face->Sheild), Shown(face->Health), Shown(face->Attack), Shown(face->ZhongZu)}) {
        EXPECT_FALSE(shown);
    }
    EXPECT_EQ(face->Skill->text, "");
    // Nothing is recorded as seen for a collection face.
    EXPECT_EQ(std::find(g->UnBlockCardList.begin(), g->UnBlockCardList.end(), 190), g->UnBlockCardList.end());
}

TEST_F(CardFaceTest, UnlockedCollectionFaceAfterALockedOneIsNotGrey) {
    auto* owner = hx::Entity::create("AllCardC")->addComponent<AllCardC>();
    CardC* face = CardC::Create();
    face->InsBlockCard(190, 1, owner);
    face->InsBlockCard(190, 0, owner);
    EXPECT_EQ(face->TheCard, table(190));
    EXPECT_EQ(face->Tu->color, hx::Color::white());
    EXPECT_EQ(face->Tu->spriteName, CardFace::Portrait(table(190)));
    EXPECT_EQ(face->NameText->text, table(190).Name);
    EXPECT_TRUE(Shown(face->Health));
    EXPECT_EQ(face->MagicText->color, hx::Color::white());
    EXPECT_EQ(std::find(g->UnBlockCardList.begin(), g->UnBlockCardList.end(), 190), g->UnBlockCardList.end());
}

TEST_F(CardFaceTest, RefillsOfAReusedCollectionFace) {
    auto* owner = hx::Entity::create("AllCardC")->addComponent<AllCardC>();
    CardC* face = CardC::Create();
    // The same locked entry twice: the second fill draws nothing (a mark set in between stays).
    face->InsBlockCard(18, 1, owner);
    face->NameText->text = "mark";
    face->InsBlockCard(18, 1, owner);
    EXPECT_EQ(face->NameText->text, "mark");

    // Unlocked M, locked N, locked M: the last one is drawn with M's frame, not N's.
    face->InsBlockCard(18, 0, owner);  // rarity 1
    face->InsBlockCard(190, 1, owner); // rarity 2
    face->InsBlockCard(18, 1, owner);
    EXPECT_EQ(face->Rare->spriteName, Pic("frame_1.png"));

    // A card fill in between is never taken for the collection entry.
    face->InsCard(copy(190));
    face->InsBlockCard(18, 1, owner);
    EXPECT_EQ(face->NameText->text, "");
    EXPECT_FALSE(Shown(face->Health));
}

TEST_F(CardFaceTest, CardFillAfterALockedFillShowsEverything) {
    auto* owner = hx::Entity::create("AllCardC")->addComponent<AllCardC>();
    CardC* face = CardC::Create();
    face->InsBlockCard(16, 1, owner);
    face->InsCard(copy(336));
    EXPECT_EQ(face->Tu->color, hx::Color::white());
    EXPECT_TRUE(Shown(face->Attack));
    EXPECT_TRUE(Shown(face->Health));
    EXPECT_TRUE(Shown(face->ZhongZu));
    EXPECT_TRUE(Shown(face->Power));
}

TEST_F(CardFaceTest, LayerSetsSortingOrderAndDepth) {
    CardC* face = CardC::Create();
    face->transform().setPosition({1, 2, 0});
    face->SetLayer(25);
    EXPECT_EQ(face->canvas->sortingOrder, 25);
    EXPECT_EQ(face->transform().position(), (hx::Vec3{1, 2, 2.5f}));
}

TEST_F(CardFaceTest, ChoiceShowsTheHighlightAndTheInfoPanel) {
    CardC* face = CardC::Create();
    Card card = copy(16);
    card.Fix = 190;
    face->InsCard(card);
    face->SetChoice(1);
    EXPECT_TRUE(Shown(face->Choice));
    ASSERT_TRUE(face->StateShowC);
    EXPECT_TRUE(face->StateShowC->entity()->activeSelf());
    // Glossary rows of the raw table text, then the fused passive.
    std::vector<StateTipsC*> rows = face->StateShowC->MainPanel->getComponentsInChildren<StateTipsC>(true);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()->Name->text, table(190).Name);
    EXPECT_EQ(rows.size(), StateShowC::Glossary(table(16).SkillBefore).size() + 1);
    EXPECT_FALSE(face->StateShowC->StatePanel->activeSelf());
    face->SetChoice(0);
    EXPECT_FALSE(Shown(face->Choice));
    EXPECT_FALSE(face->StateShowC->entity()->activeSelf());
}

TEST_F(CardFaceTest, HoverShowsTheInfoPanelOnDesktopOnly) {
    CardC* face = CardC::Create();
    face->InsCard(copy(16));
    t.step();
    t.moveMouse(640, 360); // the face sits in the middle of the view
    t.step(2);
    EXPECT_TRUE(face->StateShowC->entity()->activeSelf());
    t.moveMouse(5, 5);
    t.step(2);
    EXPECT_FALSE(face->StateShowC->entity()->activeSelf());

    g->IsAndroid = true;
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_FALSE(face->StateShowC->entity()->activeSelf());
}

TEST_F(CardFaceTest, CollectionFaceOpensTheBigCardUnlessLocked) {
    auto* owner = hx::Entity::create("AllCardC")->addComponent<AllCardC>();
    CardC* face = CardC::Create();
    face->InsBlockCard(16, 1, owner);
    t.step();
    const int warnings = hx::Log::count(hx::LogLevel::Warning);
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), warnings) << "a locked face opens nothing";
    EXPECT_FALSE(face->StateShowC->entity()->activeSelf());
}

TEST_F(CardFaceTest, TemplateCopiesAreIndependentFaces) {
    auto tpl = CardC::Template();
    CardC* a = hx::instantiate(*tpl)->getComponent<CardC>();
    CardC* b = hx::instantiate(*tpl)->getComponent<CardC>();
    a->InsCard(copy(16));
    b->InsCard(copy(190));
    EXPECT_EQ(a->NameText->text, table(16).Name);
    EXPECT_EQ(b->NameText->text, table(190).Name);
    EXPECT_TRUE(a->NameText->entity()->isChildOf(a->entity()));
}

} // namespace
