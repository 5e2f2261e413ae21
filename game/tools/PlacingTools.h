#pragma once
// The three placing tools: a stick of dynamite (lit once placed), a lamp and a placeable object
// (each given its id and registered once placed).
#include "game/tools/PlaceableToolInHandScript.h"

namespace loam::game {

class DynamiteToolInHandScript : public PlaceableToolInHandScript {
    LOAM_COMPONENT(DynamiteToolInHandScript)
public:
    ObjectTemplate dynamiteObj;

protected:
    const ObjectTemplate& Template() const override { return dynamiteObj; }
    void Placed(GameObject& placed) override;
};

class LampToolInHandScript : public PlaceableToolInHandScript {
    LOAM_COMPONENT(LampToolInHandScript)
public:
    ObjectTemplate lampObj;

protected:
    const ObjectTemplate& Template() const override { return lampObj; }
    void Placed(GameObject& placed) override;
};

class PermanentObjToolInHandScript : public PlaceableToolInHandScript {
    LOAM_COMPONENT(PermanentObjToolInHandScript)
public:
    ObjectTemplate Obj;

protected:
    const ObjectTemplate& Template() const override { return Obj; }
    void Placed(GameObject& placed) override;
};

}  // namespace loam::game
