#pragma once
// Pointer events for widgets. The UI system finds the topmost widget under a pointer
// and hands each event to the nearest component, on that widget's object or above
// it, that implements the matching interface. A component implements only the
// interfaces it cares about (or IPointerHandler for all of them).
//
// Per pointer: Down when it goes down; BeginDrag once it has moved past the drag
// threshold, then Drag on every move; on release Up, then Click when it was released
// over what it pressed (and no other component took the drag), then EndDrag.
// Up, Drag and EndDrag go to the components that got Down and BeginDrag even when
// the pointer has left them. Enter/Exit follow the mouse (hover).

#include "platform/engine/Math.h"

namespace wm {

class Widget;

struct PointerEventData {
    int pointerId = 0;      // the input module's id: kMousePointerId (-1) or a touch from 0
    bool isMouse = false;
    Vec2 position;          // screen pixels, top-left origin, y down
    Vec2 delta;             // movement since the last event of this pointer
    Vec2 pressPosition;     // where it went down
    bool dragging = false;
    Widget* hit = nullptr;  // topmost widget under the pointer now (may be null)
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData&) {}
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData&) {}
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData&) {}
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData&) {}
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData&) {}
};

// Every pointer event at once; override the ones needed.
struct IPointerHandler : IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
                         IDragHandler, IEndDragHandler {};

}  // namespace wm
