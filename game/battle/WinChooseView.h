#pragma once

// The result panel's objects, as the battle scene lays them out: a screen canvas over the battle (order
// 40) with the cover, the particles' parent, the win menu (money, food, four item icons, the recruit
// area with four card frames, the continue button), the lose menu and the game-end picture's parent.
// The win and lose pictures come from content (heroDateBase.WinAni, LoseAni) and stand above the menus.

class WinChooseC;

class WinChooseView {
public:
    // The panel, hidden, with its WinChooseC wired.
    static WinChooseC* Build();

    // Canvas units of the 1920 x 1080 panel.
    static constexpr float kMenuWidth = 1200;
    static constexpr float kMenuHeight = 800;
    // The child of the panel the win and lose pictures are made under.
    static constexpr const char* kPictureHolder = "Ani";

    // Where the win menu's rows stand (canvas units from the menu's top) when only some of them show:
    // the money and food line, the loot (heading and icons), the recruits, then the continue button; a
    // row that is not shown leaves no gap, and the menu is as tall as what it shows.
    struct MenuRows {
        float itemTitle = 0;
        float items = 0;
        float recruits = 0;
        float button = 0;
        float height = 0;
    };
    static MenuRows Rows(bool rewards, bool items, bool recruits);
    // Lays the built win menu out by what it shows now (Rows), its top kept in place.
    static void Arrange(WinChooseC& panel);
    // The lose menu's words: a lost campaign ends there; a lost tutorial fight sends the player back to the
    // start menu, where the tutorial starts again from its first page (nothing of it is kept).
    static void SayLoss(WinChooseC& panel, bool tutorial);
    // Left in a recruit's frame once its card has joined the army.
    static constexpr const char* kRecruited = "已加入军队";
    static constexpr const char* kLostRun = "你的军队全军覆没，这一次远征到此为止。";
    static constexpr const char* kLostTutorial =
        "教程中的这场战斗失败了。返回主菜单后，可再次选择“新手教程”，从头开始。";
};
