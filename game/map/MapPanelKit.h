#pragma once

// The pieces the map's panels are laid out with, on the interface skin of AB/ui.tu: the panels' screen
// canvas, a framed window with its title, skinned buttons, fitted texts and the grid the card lists are
// laid out in. Boxes are given from the parent's top left in canvas units (1920 x 1080 reference), as
// ViewBuild places them.

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace MapPanelKit {

inline constexpr const char* kPanelSkin = "AB/ui.tu:skin/panel.png";
inline constexpr const char* kButtonSkin = "AB/ui.tu:skin/button_normal.png";
inline constexpr const char* kTooltipSkin = "AB/ui.tu:skin/tooltip.png";
inline constexpr const char* kBarSkin = "AB/ui.tu:skin/topbar.png";
inline constexpr const char* kIcons = "AB/ui.tu:icon/";

// Text colours on the slate panels.
inline constexpr hx::Color kTitle{0.89f, 0.71f, 0.35f, 1};
inline constexpr hx::Color kBody{0.95f, 0.9f, 0.78f, 1};
inline constexpr hx::Color kDim{0.75f, 0.7f, 0.6f, 1};
inline constexpr hx::Color kCaption{1, 0.98f, 0.94f, 1};

// A root screen canvas over the whole window (1920 x 1080 reference) at sort order `order`.
hx::Entity* ScreenCanvas(const std::string& name, int order);
// A framed panel of w x h, its centre `dy` units below the middle of its parent, hidden; a title along
// its top when `title` is not null (the title label is returned through it).
hx::Entity* Window(hx::Entity& parent, const std::string& name, float w, float h, float dy,
                   hx::ui::Text** title = nullptr);
// Lets a window grow by the stored setting "WinBig" (no further than keeps it on screen under the top
// bar) and gives the Cancel key to `close`.
void Enlarges(hx::Entity& window, hx::ui::Button* close);
// A skinned button with a centred caption; `onClick` runs on a click.
hx::ui::Button* Button(hx::Entity& parent, const std::string& name, float x, float y, float w, float h,
                       const std::string& caption, int fontSize, std::function<void()> onClick);
// The caption label of a button made by Button().
hx::ui::Text* Caption(hx::ui::Button& button);
// A text that wraps and shrinks (down to two thirds) to fit its box.
hx::ui::Text* Fitted(hx::Entity& parent, const std::string& name, float x, float y, float w, float h,
                     int size, hx::Color colour, hx::ui::TextAnchor align);
// A box at (x, y) of w x h whose children are laid out in a grid of `columns` cells of `cell` size, from
// the top; returns it (the list a panel fills; a CardPager on it shows one page at a time).
hx::Entity* CardGrid(hx::Entity& parent, const std::string& name, float x, float y, float w, float h,
                     hx::Vec2 cell, hx::Vec2 spacing, int columns);
// A small stat icon of AB/ui.tu (icon/<name>.png).
void Icon(hx::Entity& parent, const std::string& name, const std::string& icon, float x, float y, float size);

} // namespace MapPanelKit
