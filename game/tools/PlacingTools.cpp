/*
 * Finishes each kind of placed object; PlaceableToolInHandScript::UseTool calls Placed last, once
 * the item is spent and the object stands turned to the camera.
 */
#include "game/tools/PlacingTools.h"

#include "engine/core/Log.h"
#include "game/world/DynamitScript.h"
#include "game/world/LampScript.h"
#include "game/world/PermanentObjBaseScript.h"

namespace loam::game {

void DynamiteToolInHandScript::Placed(GameObject& placed) {
    // A template without this script is still placed, but nothing lights it.
    if (auto* d = placed.GetComponent<DynamitScript>()) d->ActivateDynamite();
}

void LampToolInHandScript::Placed(GameObject& placed) {
    Log::Info("Lamp Placed");
    if (auto* lamp = placed.GetComponent<LampScript>()) lamp->AddUniqueID();
}

void PermanentObjToolInHandScript::Placed(GameObject& placed) {
    Log::Info("Obj Placed");
    if (auto* obj = placed.GetComponent<PermanentObjBaseScript>()) obj->AddUniqueID();
}

}  // namespace loam::game
