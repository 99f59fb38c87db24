#pragma once

// Building blocks of the front-end windows, drawn with the interface skin of AB/ui.tu: panels,
// buttons with a label, toggles, sliders with a number, dropdowns, the name box and modal covers.
// Boxes are given from the parent's top left (x to the right, y down) in canvas units, as ViewBuild.

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

#include <functional>
#include <string>
#include <vector>

namespace hx::ui {
class Button;
class Dropdown;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
} // namespace hx::ui

namespace MenuKit {

inline constexpr const char* kUiArchive = "AB/ui.tu";
// "AB/ui.tu:skin/<name>.png".
std::string Skin(const std::string& name);

inline constexpr hx::Color kText{0.95f, 0.9f, 0.78f, 1};     // parchment on slate
inline constexpr hx::Color kHeading{0.89f, 0.71f, 0.35f, 1}; // gold
inline constexpr hx::Color kDim{0.72f, 0.68f, 0.62f, 1};     // secondary lines

hx::Entity* Box(hx::Entity& parent, std::string name, float x, float y, float w, float h);
// A child centred in its parent, w x h, moved by (dx, dy) (y up).
hx::Entity* Centred(hx::Entity& parent, std::string name, float w, float h, float dx = 0, float dy = 0);
// A sliced picture over the whole of `e` that takes the pointer (a window blocks what is behind it).
hx::ui::Image* Frame(hx::Entity& e, const std::string& sprite);
hx::ui::Text* Label(hx::Entity& parent, std::string name, const std::string& text, float x, float y, float w,
                    float h, int size, hx::Color colour = kText,
                    hx::ui::TextAnchor align = hx::ui::TextAnchor::MiddleLeft);
// A skinned button with its label in child "Text".
hx::ui::Button* Button(hx::Entity& parent, std::string name, const std::string& text, float x, float y,
                       float w, float h, std::function<void()> onClick, int size = 30);
// A choice among buttons made by Button: the chosen one cannot be pressed and wears a gold ring in full
// colour (not the greyed look of a button that is off).
void MarkChosen(hx::ui::Button& button, bool chosen);
// The label of a button made by Button.
hx::ui::Text* ButtonText(hx::ui::Button& button);
// A toggle (96 x 48) with its handler.
hx::ui::Toggle* Toggle(hx::Entity& parent, std::string name, float x, float y,
                       std::function<void(bool)> onChange);
// A slider w x 24 between min and max.
hx::ui::Slider* Slider(hx::Entity& parent, std::string name, float x, float y, float w, float min, float max,
                       bool wholeNumbers, std::function<void(float)> onChange);
// A dropdown with its caption.
hx::ui::Dropdown* Dropdown(hx::Entity& parent, std::string name, float x, float y, float w, float h,
                           std::vector<std::string> options, std::function<void(int)> onChange);
// A one-line text box on parchment, with a placeholder line.
hx::ui::InputField* Input(hx::Entity& parent, std::string name, float x, float y, float w, float h,
                          const std::string& placeholder, int characterLimit);
// A dark cover over the whole parent that takes every pointer press: what is under it waits.
hx::Entity* Cover(hx::Entity& parent, std::string name, float alpha);
// A modal dialog, hidden: a cover named `name` (show and hide it) with a centred panel "Panel" w x h.
hx::Entity* Dialog(hx::Entity& parent, std::string name, float w, float h);
hx::Entity& DialogPanel(hx::Entity& dialog);

// Closes an open dropdown list under `root`; true when one was open.
bool CloseOpenDropdown(hx::Entity& root);

} // namespace MenuKit
