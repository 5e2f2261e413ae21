#pragma once
// The social-network SDK as the game sees it: initialised once (asynchronously in a real SDK),
// then told of every activation of the app. Main thread; the completion callback runs on the main
// thread too.
#include <functional>

namespace loam {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; `onInitComplete` runs when it has ended, successfully or not
    // (ask IsInitialized()).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // The app came to the foreground (or started).
    virtual void ActivateApp() = 0;
};

}  // namespace loam
