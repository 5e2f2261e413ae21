#include "content/NotificationBannerBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/ui/NotificationPanelScript.h"
#include "game/ui/NotificationsManager.h"

namespace loam::content {

void BuildNotificationBanner(Scene& s) {
    GameObject* root = s.CreateObject("NotificationsCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 20;

    // Placed with its lower edge on the screen's top edge (hidden); a message slides it 165 down.
    // Left of the centre, so that it clears the status labels in the top right on a 16:9 screen.
    RectTransform* banner = CreateUIObject(s, "NotificationBanner", &root->transform(), {}, {920, 150});
    banner->SetAnchors({0.5f, 1}, {0.5f, 1});
    banner->SetPivot({0.5f, 0});
    banner->SetAnchoredPosition({-170, 0});
    RectTransform* panel = CreateUIObject(s, "NotificationPanel", &banner->transform(), {}, {920, 150});
    auto* back = panel->gameObject().AddComponent<Image>();
    back->sprite = "panel";
    back->color = {0.1f, 0.12f, 0.17f, 0.94f};
    back->raycastTarget = false;
    RectTransform* textRect = CreateUIObject(s, "NotificationText", &panel->transform(), {}, {860, 130});
    auto* text = textRect->gameObject().AddComponent<Text>();
    text->fontSize = 31;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 0.93f, 0.78f, 1};
    panel->gameObject().SetActive(false);

    auto* script = banner->gameObject().AddComponent<game::NotificationPanelScript>();
    script->notificationText = text;
    script->messagePanel = &panel->gameObject();
    root->AddComponent<game::NotificationsManager>()->notificationPanelScript = script;
}

}  // namespace loam::content
