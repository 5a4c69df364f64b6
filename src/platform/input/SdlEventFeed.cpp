/*
 * Each method fills in one SDL_Event and passes it synchronously to Input::HandleSdlEvent, so its
 * effect is in Input's state on return. Events start zeroed and carry no window id, so the screen
 * size cannot be looked up from them: send Resized, or call Input::SetScreenSize, before any
 * pointer event whose position matters.
 */
#include "platform/input/SdlEventFeed.h"

#include <SDL.h>

#include <iterator>

namespace wm {

void SdlEventFeed::MouseButton(bool down, int x, int y, bool fromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // The touch id marks a mouse copy of a finger, which HandleSdlEvent drops; 0 passes as a real
    // mouse.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Input::HandleSdlEvent(&e);
}

void SdlEventFeed::MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Input::HandleSdlEvent(&e);
}

void SdlEventFeed::Finger(FingerAction action, int64_t touchId, int64_t fingerId, float x, float y) {
    SDL_Event e{};
    e.type = action == FingerAction::Down ? SDL_FINGERDOWN : action == FingerAction::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Input::HandleSdlEvent(&e);
}

namespace {

// Indexed by Key, so the order must follow the enum. The assert below catches a wrong count, but
// not two swapped entries.
constexpr SDL_Scancode kScancodes[] = {
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_F11, SDL_SCANCODE_P,
    SDL_SCANCODE_M, SDL_SCANCODE_R, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB,
    SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D,
    SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LSHIFT,
};
static_assert(std::size(kScancodes) == static_cast<size_t>(Key::Count), "one scancode per key");

}  // namespace

void SdlEventFeed::KeyEvent(bool down, Key key, bool repeat) {
    if (key >= Key::Count) return;
    const SDL_Scancode scancode = kScancodes[static_cast<size_t>(key)];
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // A repeated event is dropped by HandleSdlEvent, so it changes no key.
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    Input::HandleSdlEvent(&e);
}

void SdlEventFeed::FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(&e);
}

void SdlEventFeed::Resized(int width, int height) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Input reads the new size from data1 and data2, width first.
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = width;
    e.window.data2 = height;
    Input::HandleSdlEvent(&e);
}

}  // namespace wm
