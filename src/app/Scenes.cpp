#include "app/Scenes.h"

#include "app/MainScene.h"
#include "app/StartController.h"
#include "core/LoadingSceneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"

namespace wm {
namespace {

void BuildStart() {
    GameObject* root = GameObject::Create("StartController", nullptr, false);
    root->AddComponent<StartController>();
    root->SetActive(true);
}

void BuildLoading() {
    GameObject* canvas = GameObject::Create("LoadingCanvas", nullptr, false);
    canvas->AddComponent<Canvas>();

    GameObject* bg = GameObject::Create("Background", &canvas->transform());
    auto* background = bg->AddComponent<Image>();
    background->Stretch();
    background->color = Color(0.08f, 0.09f, 0.10f);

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
    progress->color = Color(0.93f, 0.55f, 0.12f);

    auto* loader = canvas->AddComponent<LoadingSceneManager>();
    loader->progressBar = progress;
    loader->background = background;
    canvas->SetActive(true);
}

}  // namespace

void RegisterScenes() {
    SceneManager::Register("Start", BuildStart);
    SceneManager::Register("Loading", BuildLoading);
    SceneManager::Register("Wrackmoor", BuildMainScene);
}

}  // namespace wm
