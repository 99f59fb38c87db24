#pragma once

// The board's templates and clips, made in code until templates come from content: the normal, frozen
// and placeholder pieces, the background tile, the clear, combo and explosion effects, and the tide
// effects and icons.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

class BoardTemplates {
public:
    static constexpr const char* kArchive = "AB/chess.wenjian";
    // "AB/chess.wenjian:<object>"
    static std::string Sprite(const std::string& object);

    static std::shared_ptr<hx::Template> NormalPiece();
    static std::shared_ptr<hx::Template> FrozenPiece();
    static std::shared_ptr<hx::Template> EmptyPiece();
    static std::shared_ptr<hx::Template> Tile();
    static std::shared_ptr<hx::Template> ClearEffect();
    static std::shared_ptr<hx::Template> ComboEffect();
    static std::shared_ptr<hx::Template> BoomEffect();
    // By state type 0..7.
    static std::vector<std::shared_ptr<hx::Template>> TideEffects();
    static std::vector<std::shared_ptr<hx::Template>> TideIcons();

    // The pieces' states: Idle, ChessChoice, Clear, Add (event AddAnimation half way), BeFreeze,
    // BrokeFreeze.
    static std::shared_ptr<const hx::AnimatorController> PieceController(bool frozen);
};
