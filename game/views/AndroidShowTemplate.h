#pragma once

// The look of the touch preview: a dark backdrop over the screen and its three panels (card, item,
// tower shop option), each with its button.

class AndroidShowC;

class AndroidShowTemplate {
public:
    // A root object tagged "AndroidShow" on a screen canvas above every other interface, its panels
    // hidden.
    static AndroidShowC* Create();
};
