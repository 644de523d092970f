#pragma once

// The kit that every panel is built from. Each function adds a child to `parent` and returns what a presenter needs of
// it.
//
//     Node& panel = Kit::Panel(root, "Sound", {.size = {520, 0}, .title = "Sound_Title", .icon = "volume_up"});
//     auto& music = Kit::Slider(panel, "Music", {.icon = "music_note", .caption = "Sound_Music"});
//     Node& keys = Kit::Row(panel, "Keys");
//     auto& mute = Kit::MenuToggle(keys, "Mute", {.icon = "volume_off", .caption = "Sound_Mute", .flex = 1});
//     auto& back = Kit::MenuButton(keys, "Back", {.icon = "arrow_back", .caption = "Common_Back", .flex = 1});
//
// tests/scenes/kit/sample_panel.cpp uses all of it but `MenuIconToggle`, which the hand menu shows.

#include "scenes/kit/fields.h"
#include "scenes/kit/keys.h"
#include "scenes/kit/panels.h"
