#pragma once
// What a drive-control panel asks of the loader this moment. Every value is -1..1 (brake 0..1).
namespace loam::game {

struct DriveCommand {
    float throttle = 0;  // forward positive, reverse negative
    float steer = 0;     // right positive
    float brake = 0;
    float arm = 0;     // +1 raises the arm, -1 lowers it
    float bucket = 0;  // +1 tips the bucket forward (unloads), -1 curls it back
};

}  // namespace loam::game
