#pragma once

namespace game {

// The player asked for a fresh game (a World service). The run then ends
// cleanly, so every model has written its last save; the runner keeps that
// save as a backup, clears the game's records and starts again the way the
// game starts.
class StartOverRequest {
public:
    void Request() { _requested = true; }
    bool Requested() const { return _requested; }

private:
    bool _requested = false;
};

}  // namespace game
