// The session: the player's choices and the play results that the screens
// hand to each other. Nothing in it is saved; it lives as long as the process
// and the game never resets it (`startOver` is for a harness that launches the
// game anew in one process). Screens read and write the fields directly.
#pragma once

#include "addon/Singleton.h"
#include "engine/core/Ref.h"

// The values a session holds, as a fresh one starts with them.
struct SessionValues {
    // ----- chosen by the menus on the way into play
    int seasonId = 0;  // 1 to 4: the season chooser's card
    int mode = 0;      // a GameMode: the mode menu's button
    int stageId = 0;   // 1 to 3: the stage chooser's card; 0 before any was chosen in the run
    int levelId = 0;   // 1 to 30: the level grid's button; the level-cleared screen's next button adds 1

    // ----- left by play for the result screens
    int levelResult = 0;   // Classic and Mirror: the seconds left when the level was cleared
    int unlessResult = 0;  // Unless and Free: the points of the run
    int vsLeftScore = 0;   // Vs: the left player's points, kept up to date during play (may be negative)
    int vsRightScore = 0;  // Vs: the right player's points, likewise

    // ----- carried by play from one play scene to the next
    int pictureIndex = -1;   // the picture variant just shown, 1 to 3; -1 for none
    int lastMusicTrack = 1;  // the play-music track drawn last
};

class SessionHelper : public engine::Ref, public Singleton<SessionHelper>, public SessionValues {
public:
    // The one record, created on first use and never released.
    using Singleton::sharedInstance;
    // A second record while one exists is a programming error, reported by an assertion.
    SessionHelper() = default;

    // Back to a fresh session's values, as a new process starts with.
    void startOver() { static_cast<SessionValues&>(*this) = SessionValues(); }
};

extern template class Singleton<SessionHelper>;
