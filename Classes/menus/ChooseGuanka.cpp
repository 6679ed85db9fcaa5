// ChooseGuanka: the stage chooser.
#include "Classes/menus/ChooseGuanka.h"

#include "Classes/menus/Guanka.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/session/SessionHelper.h"

// Fills the shared chooser with stage cards and keeps a separate saved page for each pair of mode
// and season in the session.
CK_REGISTER_CLASS(ChooseGuanka);

namespace {
constexpr int kFirstCardZOrder = 30;
}  // namespace

std::string ChooseGuanka::pageKey() const {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    return ProgressKeys::stagePage(session.mode, session.seasonId);
}

engine::Node* ChooseGuanka::createCard(int id) { return Guanka::create(id); }

// Card 1 goes in at 30, its neighbours at 0.
int ChooseGuanka::cardZOrder(int id) const { return id == 1 ? kFirstCardZOrder : 0; }
