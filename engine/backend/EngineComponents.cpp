/*
 * Fills a ComponentRegistry with the engine's built-in component types, each paired with the text
 * name by which it can be looked up. One free function makes one registerType call per type,
 * grouped by module, and keeps no state of its own: all it does ends up in the registry passed in.
 * The names are string literals, not derived from the classes, so renaming a class in C++ leaves
 * the name that template files use unchanged.
 */
#include "engine/backend/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/DoubleClick.h"
#include "engine/input/LongPress.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShatter.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace hx {

// A new engine component takes two steps: include its header above and add a line here under the
// name templates will use.
void registerEngineComponents(ComponentRegistry& registry) {
    // Render.
    registry.registerType<Camera>("Camera");
    registry.registerType<SpriteRenderer>("SpriteRenderer");
    registry.registerType<SpriteMask>("SpriteMask");
    registry.registerType<SortingGroup>("SortingGroup");
    registry.registerType<LineRenderer>("LineRenderer");
    registry.registerType<TextRenderer>("TextRenderer");
    registry.registerType<ParticleSystem>("ParticleSystem");
    registry.registerType<SpriteShatter>("SpriteShatter");
    // Physics.
    registry.registerType<BoxCollider>("BoxCollider");
    registry.registerType<CircleCollider>("CircleCollider");
    registry.registerType<Rigidbody>("Rigidbody");
    // Animation and audio.
    registry.registerType<Animator>("Animator");
    registry.registerType<AudioSource>("AudioSource");
    // Input gestures.
    registry.registerType<LongPress>("LongPress");
    registry.registerType<DoubleClick>("DoubleClick");
    // Interface.
    registry.registerType<ui::Canvas>("Canvas");
    registry.registerType<ui::CanvasGroup>("CanvasGroup");
    registry.registerType<ui::RectTransform>("RectTransform");
    registry.registerType<ui::RectMask2D>("RectMask2D");
    registry.registerType<ui::Image>("Image");
    // The names leave out the ui:: qualifier, so interface types share one flat set with the types
    // above: ui::Text goes in as "Text", beside "TextRenderer". A new interface type must not take
    // a name already in this list.
    registry.registerType<ui::Text>("Text");
    registry.registerType<ui::BitmapText>("BitmapText");
    registry.registerType<ui::Button>("Button");
    registry.registerType<ui::Toggle>("Toggle");
    registry.registerType<ui::ToggleGroup>("ToggleGroup");
    registry.registerType<ui::Slider>("Slider");
    registry.registerType<ui::Scrollbar>("Scrollbar");
    registry.registerType<ui::ScrollRect>("ScrollRect");
    registry.registerType<ui::Dropdown>("Dropdown");
    registry.registerType<ui::InputField>("InputField");
    // Only the two concrete directions get a name here; both come in through
    // HorizontalOrVerticalLayoutGroup.h, which is itself not a registered name.
    registry.registerType<ui::VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.registerType<ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.registerType<ui::GridLayoutGroup>("GridLayoutGroup");
    registry.registerType<ui::ContentSizeFitter>("ContentSizeFitter");
    registry.registerType<ui::LayoutElement>("LayoutElement");
}

} // namespace hx
