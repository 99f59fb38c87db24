/*
 * Hooks a sound onto the button's click at awake; Type is read at each click, so later changes
 * count.
 */
#include "game/views/ButtonSound.h"

#include "engine/ui/Button.h"
#include "game/views/ViewScene.h"

void ButtonSound::awake() {
    if (auto* button = getComponent<hx::ui::Button>()) {
        hx::Handle<ButtonSound> self(this);
        button->onClick.addListener([self] {
            if (self) {
                ViewScene::Sound(self->Type);
            }
        });
    }
}
