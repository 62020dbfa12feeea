// A feature that joins a game when it begins: after the save data was created for a new game or
// restored from the main save file, the game controller tells every component of the scene that
// implements this, in scene order. prepareGame comes once the hero is dressed and its values are
// computed, before the head-up display is first drawn (abilities, boost skills, pets, shop
// cool-downs restore their state there); startGame comes after that first drawing (daily quests,
// advertisements and other timers start there).
#pragma once

namespace forgebound {

class GameStartListener {
public:
    virtual ~GameStartListener() = default;

    virtual void prepareGame(bool newGame) { (void)newGame; }
    virtual void startGame(bool newGame) { (void)newGame; }
};

} // namespace forgebound
