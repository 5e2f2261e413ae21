/*
 * Translates SDL events into calls on Input, which queues them for the next input phase. Feed
 * picks the event type, converts positions to pixels with Y pointing up, and maps SDL's finger ids
 * and key codes to the engine's own. SetSizes has to be kept in step with the window, since both
 * position conversions scale by the stored sizes. FromName maps key names given as text to the
 * same KeyCode values.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Input.h"

namespace loam {
namespace {

struct NamedKey {
    const char* name;  // SDL's name without blanks, lower case
    KeyCode key;
};

// Searched in order by FromName after blanks are removed and letters lowered, so an entry with a
// blank or a capital would never match.
constexpr NamedKey kNamedKeys[] = {
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},
    {"leftshift", KeyCode::LeftShift},
    {"rightshift", KeyCode::RightShift},
    {"leftctrl", KeyCode::LeftControl},
    {"rightctrl", KeyCode::RightControl},
};

}  // namespace

void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A size of zero would make WindowToPixels divide by zero, so each size is at least 1.
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    pixelW_ = std::max(1, pixelWidth);
    pixelH_ = std::max(1, pixelHeight);
}

Vector2 SdlInput::WindowToPixels(float x, float y) const {
    const float sx = static_cast<float>(pixelW_) / windowW_, sy = static_cast<float>(pixelH_) / windowH_;
    // SDL counts y downward from the top, the engine upward from the bottom. With an 800x600
    // window of 1600x1200 pixels, (100, 50) becomes (200, 1100).
    return {x * sx, (windowH_ - y) * sy};
}

Vector2 SdlInput::NormalisedToPixels(float x, float y) const {
    // Finger positions arrive as fractions of the window, so only the pixel size matters: (0.25,
    // 0.25) at 1600x1200 becomes (400, 900).
    return {x * pixelW_, (1 - y) * pixelH_};
}

// SDL's finger ids can be any 64-bit number, so the slot index in fingers_ serves as the small id
// the game sees. It stays fixed while the finger is down. Only a down event allocates; for others
// an unknown finger gives -1.
int SdlInput::FingerId(int64_t sdlFinger, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == sdlFinger) return static_cast<int>(i);
    if (!allocate) return -1;
    // The lowest free slot is reused before the list grows: with fingers 0 and 1 down, lifting 0
    // and touching again gives 0.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == kFree) {
            fingers_[i] = sdlFinger;
            return static_cast<int>(i);
        }
    fingers_.push_back(sdlFinger);
    return static_cast<int>(fingers_.size() - 1);
}

int SdlInput::fingersDown() const {
    return static_cast<int>(
        std::count_if(fingers_.begin(), fingers_.end(), [](int64_t f) { return f != kFree; }));
}

// Returns true for every event type handled here, including events deliberately dropped, and false
// only for types it doesn't deal with.
bool SdlInput::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // made up from the mouse
            const Vector2 at = NormalisedToPixels(e.tfinger.x, e.tfinger.y);
            const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;  // a finger that went down before we listened
            if (e.type == SDL_FINGERDOWN) {
                Input::TouchDown(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::TouchMove(id, at);
            } else {
                Input::TouchUp(id, at);
                // Freed only after TouchUp has used the id; the next finger down may then take it
                // over.
                fingers_[static_cast<size_t>(id)] = kFree;
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as mouse motion; taking that in would count the same
            // finger twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::MouseMove(
                    WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button >= 0)
                Input::MouseButton(
                    button, e.type == SDL_MOUSEBUTTONDOWN,
                    WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down while a key is held; only the real press and release go on.
            if (e.key.repeat) return true;
            KeyCode k = FromSdlKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::Key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

KeyCode SdlInput::FromSdlKey(int32_t k) {
    // Relies on KeyCode listing its letters, digits and function keys consecutively, in the same
    // order as SDL: SDLK_c is 2 past SDLK_a and gives A + 2.
    auto offset = [](KeyCode first, int32_t n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
    if (k >= SDLK_a && k <= SDLK_z) return offset(KeyCode::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return offset(KeyCode::Alpha0, k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return offset(KeyCode::F1, k - SDLK_F1);
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

KeyCode SdlInput::FromName(std::string_view name) {
    std::string n;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : name)
        if (c != ' ') n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    // A lone "f" was already taken as the letter above. "F12" parses to 12 and gives F1 + 11,
    // while "f0" and "f13" give None.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int f = 0;
        for (size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return KeyCode::None;
            f = f * 10 + (n[i] - '0');
        }
        if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
        return KeyCode::None;
    }
    for (const NamedKey& k : kNamedKeys)
        if (n == k.name) return k.key;
    return KeyCode::None;
}

}  // namespace loam
