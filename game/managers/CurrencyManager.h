#pragma once
// The player's money. Restored from the preference "CurrentMoney" at scene start (a new player
// first gets a one-time gift), written back at every change. It raises moneyChanged at its scene
// start and after every change; the money label subscribes (this manager knows no window).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class CurrencyManager : public Singleton<CurrencyManager> {
    LOAM_COMPONENT(CurrencyManager)
public:
    // What a new player receives once, at the first scene start.
    static constexpr int kFirstRunGift = 50;
    // The money now, raised by the registered manager. A class-wide event, so that a label may
    // subscribe before any manager exists; subscribers unsubscribe when they are destroyed.
    static inline Event<int> moneyChanged;

    int CurrentMoney() const { return currentMoney_; }

    // Adds any amount (also 0 or negative); the total saturates at the int range.
    void AddMoney(int amount);
    // Takes the amount, leaving 0 when it is more than there is. Never refuses: callers check
    // CurrentMoney() >= price first.
    void SpendMoney(int amount);

protected:
    void OnStart() override;

private:
    void Changed();

    int currentMoney_ = 0;
};

}  // namespace loam::game
