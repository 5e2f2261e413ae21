/*
 * Sets the loader down at its home pose and links up what is needed to drive it: a chase camera,
 * the drive controls, a driver, a seat and three looping sounds. The steps follow the pointers
 * they pass on. The chase camera goes into the controls, the controls' schemes go to the driver,
 * and the seat then takes the driver, the camera and both sets of panels.
 */
#include "content/LoaderHome.h"

#include "content/DriveControlsBuilder.h"
#include "content/HudBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/VehicleController.h"
#include "game/loader/CameraController.h"
#include "game/loader/CarCameraScript.h"
#include "game/loader/LoaderDriver.h"
#include "game/loader/LoaderSeat.h"
#include "game/loader/LoaderSounds.h"

namespace loam::content {

using namespace loam::game;

LoaderParts BuildLoaderAtHome(Scene& s, LoaderHomePose pose, GameObject* footEye, FlyCamera* fly) {
    LoaderParts loader = BuildLoader(s, pose.ground, pose.yaw);

    // The chase camera starts behind the loader on the driver's side, high enough to see the bucket
    // over the cab.
    GameObject* camObject = s.CreateObject("VehicleCamera");
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<Camera>();
    camera->farClipPlane = 200;
    auto* chase = camObject->AddComponent<CarCameraScript>();
    chase->car = &loader.root->transform();
    chase->distance = 9.0f;
    chase->height = 5.0f;
    const Vector3 carAt = loader.root->transform().position();
    // Points from the camera towards the loader, which is why it is subtracted below. With yaw 0
    // it is about (0.47, 0, 0.88), so the camera starts at about (-4.2, 5, -7.9) from the
    // chassis's origin.
    const Vector3 back = Quaternion::Euler(0, pose.yaw + 28, 0) * Vector3::forward();
    camObject->transform().SetPosition(carAt - back * chase->distance + Vector3{0, chase->height, 0});
    camObject->transform().LookAt(carAt);

    // The third-person orbit around the loader, kept ready but off (the chase camera drives the
    // view); at creation it sets the tweens' smoothed frame time and capacity for the whole game.
    GameObject* orbit = s.CreateObject("OrbitCamera");
    auto* orbitController = orbit->AddComponent<CameraController>();
    orbitController->target = &loader.root->transform();
    orbitController->collisionMask =
        LayerMask::FromLayer(LayerMask::kTerrain) | LayerMask::FromLayer(LayerMask::kDefault);
    orbitController->SetEnabled(false);

    auto* driver = loader.root->AddComponent<LoaderDriver>();
    driver->vehicle = loader.vehicle;

    DriveControls controls = BuildDriveControls(s, chase);
    driver->schemes = controls.schemes;
    // The HUD builder takes the driving panels by reference, so a null root skips it. `fly` may be
    // null as well: the main scene passes none.
    if (controls.driveRoot) BuildLoaderHud(s, *controls.driveRoot);
    if (fly) fly->joystick = controls.footJoystick;

    auto* seat = loader.root->AddComponent<LoaderSeat>();
    seat->vehicle = loader.vehicle;
    seat->driver = driver;
    seat->vehicleCamera = camObject;
    seat->drivePanels = controls.driveRoot;
    // One object fills both foot roles, the player's body and the holder of its camera. It may be
    // null.
    seat->footObject = footEye;
    seat->footCamera = footEye;
    seat->footPanels = controls.footRoot;
    seat->leaveButton = controls.leaveButton;
    seat->enterButton = controls.enterButton;
    seat->aimMask = ~LayerMask::FromLayer(LayerMask::kIgnoreRaycast);
    if (footEye) footEye->SetActive(false);

    auto* sounds = loader.root->AddComponent<LoaderSounds>();
    sounds->vehicle = loader.vehicle;
    sounds->driver = driver;
    // Each source is a child of the loader, so the sound travels with the machine. Looping is set
    // here, but playback is not started here.
    auto source = [&](const char* name, const char* clip) {
        GameObject* go = s.CreateObject(name, &loader.root->transform());
        auto* a = go->AddComponent<AudioSource>();
        a->clip = AudioClip::LoadResource(clip);
        a->loop = true;
        return a;
    };
    sounds->engineIdle = source("EngineIdleSound", "sounds/loader_engine_idle");
    sounds->engineLoad = source("EngineLoadSound", "sounds/loader_engine_load");
    sounds->hydraulics = source("HydraulicsSound", "sounds/loader_hydraulics");
    return loader;
}

}  // namespace loam::content
