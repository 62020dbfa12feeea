// The online surprises as the ad gateway and offline gold start them: the surprise timer starts
// over after every video and once the offline gold is settled, and a player coming back sees the
// flying surprise. The surprise part of the surprise controller implements it on the object of the
// game controller's surpriseController reference; without it no surprise comes.
#pragma once

namespace forgebound {

class SurpriseOffers {
public:
    virtual ~SurpriseOffers() = default;

    // Starts the wait for the next surprise over.
    virtual void startInvokeSurprise() = 0;
    // The offline gold of a returning game is settled (collected, or its video ended): the wait
    // goes on with what the saved game had left when that is what runs, else starts over. The
    // return then costs the surprises no time.
    virtual void resumeSurprises() = 0;
    // Shows the flying surprise and its information button.
    virtual void showFlyingSurprise() = 0;
};

} // namespace forgebound
