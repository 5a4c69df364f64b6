#pragma once
// The screens around a run: map select before it, the level-up skill choice during it,
// the stage result with its free roulette spin after it, and the tutorial pages over all
// of them. They plug into the screen set before it starts:
//
//     ScreenSet set = BuildScreenSet(nullptr);
//     AddRunScreens(set);
//     StartScreens(set);

namespace wm {

class GameObject;
class Transform;
struct ScreenSet;
class MapSelectUI;
class GameResultUI;
class SkillSelectUI;
class TutorialUI;
class UI_SkillRoulettePopup;

// The screens below, built into the set (map select as its canvas, the rest as screen roots).
void AddRunScreens(ScreenSet& set);

// Each returns the screen's top-level object, inactive.
GameObject* BuildMapSelect(Transform* parent, MapSelectUI** screen);
GameObject* BuildGameResult(Transform* parent, GameResultUI** screen);
GameObject* BuildSkillSelect(Transform* parent, SkillSelectUI** screen);
GameObject* BuildTutorial(Transform* parent, TutorialUI** screen);
// The skill card roulette popup, inactive: activating it runs one spin. The result screen
// holds one; the skill screen can build its own.
UI_SkillRoulettePopup* BuildSkillRoulettePopup(Transform* parent);

}  // namespace wm
