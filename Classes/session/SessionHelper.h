// The session: the player's choices and the play results that the screens
// hand to each other. Nothing in it is saved; it lives as long as the process
// and nothing resets it. Screens read and write the fields directly.
#pragma once

#include "engine/core/Ref.h"

class SessionHelper : public engine::Ref {
public:
    // The one record, created on first use and never released.
    static SessionHelper* sharedInstance();
    // A second record while one exists is a programming error, reported by an assertion.
    SessionHelper();
    ~SessionHelper() override;
    bool init();

    int seasonId = 0;      // 1 to 4, from the season chooser
    int mode = 0;          // a GameMode, from the mode menu
    int levelId = 0;       // 1 to 30, from the level grid
    int stageId = 0;       // 1 to 3 from the stage chooser; 0 before any was chosen
    int levelResult = 0;   // Classic and Mirror: the seconds left when the level was cleared
    int pictureIndex = -1; // the picture variant just shown, 1 to 3; -1 for none
    int vsLeftScore = 0;   // Vs: the left player's points (may be negative)
    int vsRightScore = 0;  // Vs: the right player's points (may be negative)
    int lastMusicTrack = 1;  // the play-music track drawn last
    int unlessResult = 0;  // Unless and Free: the points of the run

private:
    static SessionHelper* sharedInstance_;
};
