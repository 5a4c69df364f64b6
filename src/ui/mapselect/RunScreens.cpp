/*
 * Adds map select as a canvas and the other three as screen roots; the null arguments decline the
 * optional screen pointers.
 */
#include "ui/mapselect/RunScreens.h"

#include "ui/Screens.h"

namespace wm {

void AddRunScreens(ScreenSet& set) {
    Transform* parent = set.Parent();
    set.AddCanvas(CanvasType::MapSelectUI, BuildMapSelect(parent, nullptr));
    set.AddScreenRoot(BuildGameResult(parent, nullptr));
    set.AddScreenRoot(BuildSkillSelect(parent, nullptr));
    set.AddScreenRoot(BuildTutorial(parent, nullptr));
}

}  // namespace wm
