// ChooseSeason: the season chooser.
#include "Classes/menus/ChooseSeason.h"

#include "Classes/menus/Season.h"
#include "Classes/progress/ProgressKeys.h"

// Plugs the season cards and their page key into Chooser, which does the rest of the screen's
// work.
CK_REGISTER_CLASS(ChooseSeason);

std::string ChooseSeason::pageKey() const { return ProgressKeys::seasonPage(); }

engine::Node* ChooseSeason::createCard(int id) { return Season::create(id); }
