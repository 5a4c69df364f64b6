#pragma once
// The loading screen between two scenes: shows a background picture and fills a
// bar while the next scene loads in the background, and lets it in once the bar is full.

#include <string>

#include "platform/engine/Component.h"

namespace wm {

class Image;

class LoadingSceneManager : public Component {
public:
    Image* progressBar = nullptr;
    Image* background = nullptr;

    static inline std::string nextScene;
    static inline std::string nextImage;

    // Remembers where to go and switches to the loading scene at once.
    static void LoadScene(const std::string& sceneName, const std::string& imageName);

protected:
    void Start() override;

private:
    Routine LoadSceneProcess();
};

}  // namespace wm
