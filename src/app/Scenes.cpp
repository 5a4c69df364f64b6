/*
 * Ties scene names to the functions that build them, and assembles the start and loading scenes in
 * code. The loading scene is one canvas: a dark backdrop with the picture on it, and a framed
 * progress bar. The loader on that canvas is handed the bar and the picture to work on. The
 * picture's sprite key is shared with the function that has it drawn ahead.
 */
#include "app/Scenes.h"

#include "app/MainScene.h"
#include "app/StartController.h"
#include "core/LoadingSceneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/SpriteRegistry.h"

namespace wm {
namespace {

constexpr const char* kLoadingPicture = "UI/Loading";

void BuildStart() {
    // Created inactive and switched on last, so the controller is already attached when the object
    // goes live.
    GameObject* root = GameObject::Create("StartController", nullptr, false);
    root->AddComponent<StartController>();
    root->SetActive(true);
}

void BuildLoading() {
    GameObject* canvas = GameObject::Create("LoadingCanvas", nullptr, false);
    canvas->AddComponent<Canvas>();

    GameObject* bg = GameObject::Create("Background", &canvas->transform());
    auto* backdrop = bg->AddComponent<Image>();
    backdrop->Stretch();
    backdrop->color = Color(0.04f, 0.045f, 0.06f);
    // The loading picture keeps its proportions over the dark backdrop (bars on other shapes).
    GameObject* picture = GameObject::Create("LoadingPicture", &bg->transform());
    auto* background = picture->AddComponent<Image>();
    background->Stretch();
    background->preserveAspect = true;
    background->sprite = kLoadingPicture;

    GameObject* frame = GameObject::Create("ProgressFrame", &canvas->transform());
    auto* frameImage = frame->AddComponent<Image>();
    frameImage->SetAnchor({0.5f, 0.85f});
    frameImage->size = {804, 28};
    frameImage->color = Color(0.02f, 0.02f, 0.02f, 0.9f);

    GameObject* bar = GameObject::Create("ProgressBar", &frame->transform());
    auto* progress = bar->AddComponent<Image>();
    progress->Stretch(2);
    progress->filled = true;
    progress->fillMethod = FillMethod::Horizontal;
    // Empty from the first frame on: the loader's own start comes a frame after the first drawing.
    progress->fillAmount = 0;
    progress->color = Color(0.93f, 0.55f, 0.12f);

    // The loader's pointers are filled in while the canvas is still inactive; activating it
    // earlier could let the loader run with them unset.
    auto* loader = canvas->AddComponent<LoadingSceneManager>();
    loader->progressBar = progress;
    loader->background = background;
    canvas->SetActive(true);
}

}  // namespace

// Must use the same key as the picture in BuildLoading, or the drawing prepared here would not be
// the one shown.
void PrepareLoadingPicture(Vec2 windowSize) { SpriteRegistry::Main().PrepareFullWindow(kLoadingPicture, windowSize); }

void RegisterScenes() {
    SceneManager::Register("Start", BuildStart);
    SceneManager::Register("Loading", BuildLoading);
    SceneManager::Register("Wrackmoor", BuildMainScene);
}

}  // namespace wm
