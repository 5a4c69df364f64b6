#pragma once
// The map select panel: one map at a time, its name and how far the player is into its
// stages. Paging only changes the arena shown and the chosen map; the stage played is
// always the current one.

#include <memory>
#include <vector>

#include "ui/UIComponent.h"

namespace wm {

struct MapInfo;

class UI_MapChoice : public UIComponent {
    WM_UI_ENUM(E_TEXT, PlayText, MapText, StageText)
    WM_UI_ENUM(E_IMAGE, PlayButton, PlayIcon, MapLabel, StageLabel, CancelButton)

public:
    std::vector<std::shared_ptr<MapInfo>> mapInfos;
    // The map last paged to; kept across shows while the panel exists.
    int curIndex = 0;
    std::shared_ptr<MapInfo> mapInfo;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    // Centres the panel and the arena on the map of the current stage.
    void Init();
    void SetMapInfo(const MapInfo& map);
    // -1 / +1: the previous / next map, wrapping at both ends.
    void MapChangeButton(int num);
    void StartButton();
    void Close();
};

}  // namespace wm
