/*
 * Checks that the HUD, button and manual flags start as shown and that each has its own event,
 * raised by every call.
 */
#include "game/model/UIModel.h"

#include <gtest/gtest.h>

using namespace game;

TEST(UIModelTest, FlagsStartShownAndEveryCallRaisesItsEvent) {
    UIModel ui;
    EXPECT_FALSE(ui.IsHudHidden());
    EXPECT_FALSE(ui.IsButtonHidden());
    EXPECT_FALSE(ui.IsManualHidden());
    int hud = 0, buttons = 0, manuals = 0;
    // The counter's address serves as the handler's owner.
    ui.OnHudVisibilityChanged.Add(&hud, [&] { ++hud; });
    ui.OnButtonsVisibilityChanged.Add(&buttons, [&] { ++buttons; });
    ui.OnManualsVisibilityChanged.Add(&manuals, [&] { ++manuals; });
    ui.HideHud();
    // The repeated call changes nothing but still raises the event.
    ui.HideHud();
    ui.HideButtons();
    ui.ShowManuals();
    EXPECT_TRUE(ui.IsHudHidden());
    EXPECT_TRUE(ui.IsButtonHidden());
    EXPECT_FALSE(ui.IsManualHidden());
    EXPECT_EQ(hud, 2);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(manuals, 1);
    ui.ShowHud();
    EXPECT_FALSE(ui.IsHudHidden());
}
