#pragma once

// Small view writers shared by the hero block and the skill buttons. The same blocks are laid out in
// world space in battle and on interface canvases in the map and tower panels, so a picture object may
// hold a sprite or an interface image and a number object a world text or an interface text: each writer
// goes to whichever the object holds. A missing object is skipped.

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace HeroVisuals {

void Show(hx::Entity* e, bool shown);
bool Shown(const hx::Entity* e);
void SetPicture(hx::Entity* e, const std::string& sprite);
void SetTint(hx::Entity* e, hx::Color tint);
void SetLabel(hx::Entity* e, const std::string& text, std::optional<hx::Color> colour = std::nullopt);
// The text an object shows ("" without a text).
std::string Label(const hx::Entity* e);
hx::Color Tint(const hx::Entity* e);
// The unit's drawing order: its sorting group and its first canvas at or below it.
void SetDrawOrder(hx::Entity* unit, int canvasOrder, int groupOrder);

} // namespace HeroVisuals
