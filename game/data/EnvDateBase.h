#pragma once

// The table half of the battle's environment-state holder: piece templates, tide effects and icons,
// backgrounds, piece hover texts, colour names, skill banner pictures and the tutorial board. The battle's
// EnvironmentStates component keeps the live states and takes these fields from this object.

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "game/data/AssetRef.h"
#include "game/data/TableEnums.h"

#include <array>
#include <string>
#include <vector>

class EnvDateBase : public hx::Component {
    HX_COMPONENT(EnvDateBase)

public:
    using ChessColourType = TableEnums::ChessColourType;
    using Board = std::array<std::array<ChessColourType, 9>, 9>;

    struct ChessColourStringDicSt {
        ChessColourType colour = ChessColourType::Light_Yellow;
        std::string name;
        friend bool operator==(const ChessColourStringDicSt&, const ChessColourStringDicSt&) = default;
        HX_FIELDS(colour, name)
    };
    struct CardShowEffTu {
        int number = 0;
        AssetRef tu;
        friend bool operator==(const CardShowEffTu&, const CardShowEffTu&) = default;
        HX_FIELDS(number, tu)
    };

    EnvDateBase() : TeachFightChess(teachBoard()) {}

    std::vector<AssetRef> EffectDate;
    std::vector<AssetRef> IconDate;
    std::vector<AssetRef> BGs;
    AssetRef ChessBoom;
    AssetRef ChessPrefab;
    AssetRef ChessFezze;
    AssetRef ComboPs;
    std::vector<std::string> ChessTalk;
    // Built by the battle controller from the list below.
    hx::OrderedMap<ChessColourType, std::string> ChessColourNameDic;
    std::vector<ChessColourStringDicSt> ChessColourStringDicList;
    std::vector<CardShowEffTu> CardShowEffTus;
    // [y][x], row y from the top; fixed by the game, not by content.
    Board TeachFightChess;

    HX_FIELDS(EffectDate, IconDate, BGs, ChessBoom, ChessPrefab, ChessFezze, ComboPs, ChessTalk,
              ChessColourNameDic, ChessColourStringDicList, CardShowEffTus, TeachFightChess)

    // The tutorial board as the constructor sets it.
    static Board teachBoard() {
        static constexpr int kLayout[9][9] = {
            {0, 6, 5, 4, 2, 1, 2, 6, 2}, {6, 3, 6, 1, 5, 2, 4, 1, 5}, {4, 3, 4, 3, 2, 4, 1, 5, 4},
            {3, 4, 2, 3, 6, 4, 6, 2, 6}, {0, 5, 2, 4, 1, 0, 5, 2, 0}, {1, 5, 4, 0, 3, 3, 1, 1, 4},
            {1, 0, 2, 6, 5, 4, 2, 4, 1}, {2, 1, 6, 2, 1, 3, 5, 3, 5}, {1, 4, 6, 0, 4, 0, 6, 2, 1},
        };
        Board board{};
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                board[y][x] = static_cast<ChessColourType>(kLayout[y][x]);
            }
        }
        return board;
    }
};
