#pragma once
// The sliding banner shared by NotificationPanelScript and KeyNotificationPanelScript: a message slides
// 165 units down from the banner's place in the scene in slideDuration seconds (OutQuad, game time),
// stays displayTime seconds of unscaled time, and slides back (InQuad, game time), after which the
// message panel hides. A new message always restarts from the hidden position, replacing whatever was
// showing; there is no queue. Base is Component or the Singleton of the concrete banner.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace loam::game {

template <class Base>
class NotificationBanner : public Base {
public:
    static constexpr float kSlideDistance = 165;

    float slideDuration = 0.5f;        // seconds, each slide
    float displayTime = 2;             // seconds, how long the banner stays down; replaced by every message
    Ref<Text> notificationText;        // set in the scene
    Ref<GameObject> messagePanel;      // set in the scene: the visible part, shown while a message is up
    Ref<RectTransform> rectTransform;  // own, taken at set-up
    Vector2 hiddenPosition;            // anchored position as placed in the scene
    Vector2 visiblePosition;           // hiddenPosition moved kSlideDistance down
    Tween currentTween;                // the slide or the stay that is running
    float initialDisplayTime = 0;      // displayTime as set in the scene; used for messages that ask for 0

    void ShowMessage() {
        SetUpBanner();
        if (messagePanel) messagePanel->SetActive(true);
        if (currentTween.IsActive()) currentTween.Kill(false);
        if (!rectTransform) return;
        rectTransform->SetAnchoredPosition(hiddenPosition);
        currentTween = Tweens::AnchoredPosition(*rectTransform, visiblePosition, slideDuration)
                           .SetEase(Ease::OutQuad)
                           .OnComplete([this] {
                               currentTween = Tweens::DelayedCall(
                                                  displayTime, [this] { HideMessage(); }, true)
                                                  .SetLink(&this->gameObject());
                           });
    }

    void HideMessage() {
        if (currentTween.IsActive()) currentTween.Kill(false);
        if (!rectTransform) return;
        currentTween = Tweens::AnchoredPosition(*rectTransform, hiddenPosition, slideDuration)
                           .SetEase(Ease::InQuad)
                           .OnComplete([this] {
                               if (messagePanel) messagePanel->SetActive(false);
                           });
    }

protected:
    // Takes the banner's place in the scene as its hidden position. Runs once: at the banner's own
    // set-up moment, or at its first message if a sender comes earlier, so that a later set-up never
    // takes a mid-slide position for the hidden one.
    void SetUpBanner() {
        if (setUp_) return;
        setUp_ = true;
        rectTransform = this->template GetComponent<RectTransform>();
        if (rectTransform) {
            hiddenPosition = rectTransform->anchoredPosition();
            visiblePosition = {hiddenPosition.x, hiddenPosition.y - kSlideDistance};
            rectTransform->SetAnchoredPosition(hiddenPosition);
        }
        initialDisplayTime = displayTime;
    }

    // Display time 0 means the banner's initial time; the text is set; the slide starts.
    void ShowWithTime(const std::string& notification, float newDisplayTime) {
        SetUpBanner();
        if (newDisplayTime == 0) newDisplayTime = initialDisplayTime;
        displayTime = newDisplayTime;
        if (notificationText) notificationText->text = notification;
        ShowMessage();
    }

private:
    bool setUp_ = false;
};

}  // namespace loam::game
