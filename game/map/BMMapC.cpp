/*
 * Builds and refreshes the mini map window. InsLMap is the entry: the first opening creates the
 * cells through InsFirst or InsTeachFirst, and later ones only refresh those held in Grids. Both
 * paths end in FriendRefresh, which rebuilds the friendship list from Globle's country relations.
 * Cell positions and friendship texts come from static functions that need no scene.
 */
#include "game/map/BMMapC.h"

#include "engine/core/Lifecycle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/HexGrid.h"
#include "game/map/LMapGrid.h"
#include "game/map/MapGridC.h"

#include <algorithm>
#include <array>

namespace {

using Country = TableEnums::CountryType;

constexpr hx::Vec3 kTeachPlace{230, 165, 0};
constexpr hx::Vec3 kTeachScale{2, 1.8f, 0};

} // namespace

// Row parity selects the formula. Y = 4 gives -205.5 + 72 = -133.5 and Y = 5 gives -187.6 + 72 =
// -115.6, about half a cell higher. Odd rows start 31.7 units right of the even ones on the
// tutorial map, but 31.8 units left of them on a region.
hx::Vec3 BMMapC::CellPosition(int X, int Y, bool tutorial) {
    const bool evenRow = Y % 2 == 0;
    const float rowY = evenRow ? -205.5f + 36.0f * static_cast<float>(Y / 2)
                               : -187.6f + 36.0f * static_cast<float>((Y - 1) / 2);
    float x = 0;
    if (tutorial) {
        x = evenRow ? -244.5f + 63.5f * static_cast<float>(X / 2)
                    : -212.8f + 63.5f * static_cast<float>((X - 1) / 2);
    } else {
        x = evenRow ? -244.5f + 63.5f * static_cast<float>(X / 2)
                    : -276.3f + 63.5f * static_cast<float>(X / 2);
    }
    return {x, rowY, 0};
}

const std::vector<Country>& BMMapC::FriendOrder() {
    static const std::vector<Country> order = {Country::GaoTa,  Country::LongYa,    Country::MuYuan,
                                               Country::QiQiu,  Country::ShengJiao, Country::ShenYun,
                                               Country::WanLin, Country::YiNa,      Country::GaiTe};
    return order;
}

std::string BMMapC::FriendText(const std::string& name, int relation, const std::vector<std::string>& words) {
    struct Band {
        const char* colour;
        int word;
    };
    static constexpr std::array<Band, 9> kBands = {{{"#960004", 0},
                                                    {"#FF0006", 1},
                                                    {"#F32D00", 1},
                                                    {"#FF9000", 2},
                                                    {"#FFCC00", 2},
                                                    {"#D2FF00", 2},
                                                    {"#7BFF00", 3},
                                                    {"#0CFF00", 3},
                                                    {"#00C621", 4}}};
    std::string text = name + "：";
    // Outside 1 to 9 there is no band to index, so the text stops after the name and colon.
    if (relation < 1 || relation > 9) {
        return text;
    }
    // Relation 7 uses entry 6: colour #7BFF00 and word 3. Several relations share a word and
    // differ only in colour.
    const Band& band = kBands[static_cast<std::size_t>(relation - 1)];
    // A word list that is too short, or empty, gives an empty word inside the colour tags instead
    // of an index past its end.
    const std::string word = static_cast<std::size_t>(band.word) < words.size()
                                 ? words[static_cast<std::size_t>(band.word)]
                                 : std::string();
    return text + "<color=" + band.colour + "> " + word + " </color>";
}

void BMMapC::MakeCells(bool tutorial) {
    const HexGrid& grid = tutorial ? HexGrid::Teach() : HexGrid::Region();
    for (int number : grid.CreationOrder()) {
        const HexCoord c = grid.CoordOf(number);
        // Without a template or a parent no cell is made, and Grids stays empty, so the next
        // InsLMap tries again.
        hx::Entity* e = Grid && GridsDi ? hx::instantiate(*Grid, GridsDi.get()) : nullptr;
        LMapGrid* cell = e ? e->getComponent<LMapGrid>() : nullptr;
        if (!cell) {
            continue;
        }
        // Number and coordinates are set before InsDate draws the cell, so it already knows which
        // map cell it stands for.
        cell->Number = number;
        cell->X = c.X;
        cell->Y = c.Y;
        if (auto* rt = e->getComponent<hx::ui::RectTransform>()) {
            const hx::Vec3 p = CellPosition(c.X, c.Y, tutorial);
            rt->anchoredPosition = {p.x, p.y};
        }
        Grids.push_back(cell);
        cell->InsDate();
    }
    RaiseHeroCell();
}

void BMMapC::RaiseHeroCell() {
    const BMapC* map = BMapC::Ins();
    for (const hx::Handle<LMapGrid>& cell : Grids) {
        if (cell && map && map->NowGrid && map->NowGrid->Number == cell->Number) {
            // Only the drawing order among siblings changes; Grids keeps the creation order.
            cell->entity()->setAsLastSibling();
        }
    }
}

void BMMapC::InsFirst() {
    MakeCells(false);
    FriendRefresh();
}

// Moves and scales the parent, so the cells keep their local positions. At scale 2, a cell at x =
// -244.5 lies 489 units left of the parent's origin.
void BMMapC::InsTeachFirst() {
    MakeCells(true);
    FriendRefresh();
    if (GridsDi) {
        if (auto* rt = GridsDi->getComponent<hx::ui::RectTransform>()) {
            rt->anchoredPosition = {kTeachPlace.x, kTeachPlace.y};
        }
        GridsDi->transform().setLocalScale(kTeachScale);
    }
}

void BMMapC::Refresh() {
    for (const hx::Handle<LMapGrid>& cell : Grids) {
        if (cell) {
            cell->InsDate();
        }
    }
    FriendRefresh();
}

void BMMapC::InsLMap() {
    const Globle* g = Globle::Ins();
    // With no Globle the tutorial map is assumed.
    const bool tutorial = !g || g->UnBlockTeach[0] == 0;
    // The kind of map is decided only while Grids is empty. Making cells appends to Grids, so
    // running it on a filled list would double them.
    if (!Grids.empty()) {
        Refresh();
    } else if (tutorial) {
        InsTeachFirst();
    } else {
        InsFirst();
    }
}

void BMMapC::FriendRefresh() {
    // Hides all rows first, so a country that has left the run does not keep an old row on screen.
    for (const hx::Handle<hx::Entity>& row : Friends) {
        if (row) {
            row->setActive(false);
        }
    }
    const Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    const std::vector<std::string> words =
        g->EnemyDateBase ? g->EnemyDateBase->SprTextDate : std::vector<std::string>{};
    // Counts rows used, not countries visited, so the list has no gaps: if only LongYa and QiQiu
    // are in CountryDic, they take rows 0 and 1.
    std::size_t next = 0;
    for (Country country : FriendOrder()) {
        const int* relation = g->CountryDic.find(country);
        if (!relation || next >= Friends.size()) {
            continue;
        }
        hx::Entity* row = Friends[next++].get();
        if (!row) {
            continue;
        }
        row->setActive(true);
        const std::string* name = g->CardDateBase ? g->CardDateBase->CountryNameDic.find(country) : nullptr;
        // The row's "Text" and "Image" children must carry the matching interface components,
        // since these are used directly.
        if (hx::Entity* t = row->findChild("Text")) {
            t->getComponent<hx::ui::Text>()->text =
                FriendText(name ? *name : std::string(), *relation, words);
        }
        hx::Color colour;
        // The colour is applied only when CountryColour reports success; otherwise the picture
        // keeps the colour it had.
        if (hx::Entity* i = row->findChild("Image"); i && LMapGrid::CountryColour(country, colour)) {
            i->getComponent<hx::ui::Image>()->color = colour;
        }
    }
}

// The result follows the order of Grids, not of the wanted numbers. Pages other than 1 and 2 give
// an empty list.
std::vector<LMapGrid*> BMMapC::GetTeachGrid(int teachPage) const {
    std::vector<int> wanted;
    if (teachPage == 1) {
        wanted = {41};
    } else if (teachPage == 2) {
        wanted = {41, 52, 64, 46, 39};
    }
    std::vector<LMapGrid*> out;
    for (const hx::Handle<LMapGrid>& cell : Grids) {
        if (cell && std::find(wanted.begin(), wanted.end(), cell->Number) != wanted.end()) {
            out.push_back(cell.get());
        }
    }
    return out;
}

// Only hides the window. The cells stay in Grids, so the next InsLMap refreshes them instead of
// building new ones.
void BMMapC::ColseMap() {
    entity()->setActive(false);
}
