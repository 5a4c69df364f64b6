#pragma once
// Builds SDL events and sends them down Input's SDL path, so tests and replay tools
// exercise the real translation without including SDL themselves.

#include <cstdint>

#include "platform/input/Input.h"

namespace wm {

class SdlEventFeed {
public:
    // Window coordinates: origin top-left, y down, as SDL reports them.
    static void MouseButton(bool down, int x, int y, bool fromTouch = false);
    static void MouseMotion(int x, int y);
    // Normalised 0..1 across the window, as SDL reports fingers.
    enum class FingerAction { Down, Motion, Up };
    static void Finger(FingerAction action, int64_t touchId, int64_t fingerId, float x, float y);
    // The key's usual scancode (Enter: the main Return key).
    static void KeyEvent(bool down, Key key, bool repeat = false);
    static void FocusLost();
    static void Resized(int width, int height);
};

}  // namespace wm
