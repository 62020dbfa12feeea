// The automatic player's use of the boost skills: it taps a skill's battle button whenever the
// skill is ready, buys the cheapest skill level on the hero menu's skills page as soon as its gold
// pays for it and still covers the next item of every board, turns the hero menu to its skills
// page every other time the menu is open (the menu habit then buys what it can afford there), and
// starts the automatic merge with a video, or for gems when it can pay and still keep gems for a
// revival.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

std::unique_ptr<AutoHabit> makeSkillsHabit();

} // namespace forgebound
