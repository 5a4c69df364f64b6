#include "ui/overlay/ObjectUI.h"

#include "platform/engine/GameObject.h"
#include "vehicle/CarShowControl.h"
#include "vehicle/ShowcaseStage.h"

namespace wm {

void ObjectUI::OnAwake() {
    EventManager::on(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &ObjectUI::InGameStageClear));
    EventManager::on(EVENT_TYPE::CAR_SETTING, OnEvent::Bind(this, &ObjectUI::CarSetting));
    EventManager::on(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, OnEvent::Bind(this, &ObjectUI::ZombieSetting));
    m_subscribed = true;
}

void ObjectUI::OnVirDestroy() {
    if (!m_subscribed) return;
    EventManager::off(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &ObjectUI::InGameStageClear));
    EventManager::off(EVENT_TYPE::CAR_SETTING, OnEvent::Bind(this, &ObjectUI::CarSetting));
    EventManager::off(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, OnEvent::Bind(this, &ObjectUI::ZombieSetting));
}

void ObjectUI::InGameStageClear(EVENT_TYPE, Component*, const std::any&) {
    if (ZombiePanel) ZombiePanel->SetActive(false);
}

void ObjectUI::ZombieSetting(EVENT_TYPE, Component*, const std::any&) {
    if (ZombiePanel) ZombiePanel->SetActive(true);
    if (CarPanel) CarPanel->SetActive(false);
}

void ObjectUI::CarSetting(EVENT_TYPE, Component*, const std::any& param) {
    const CarSettingPair* car = EventParam<CarSettingPair>(param);
    if (!car) return;
    if (ZombiePanel) ZombiePanel->SetActive(false);
    if (carShowControl) {
        // Each screen frames the car in its own spot (the garage between its arrows).
        if (ShowcaseStage* stage = ShowcaseStage::Holding(*carShowControl))
            stage->SetPose(ShowcaseStage::PoseFor(kCarStand, car->Item2), car->Item1);
        carShowControl->CarSetting(car->Item1, car->Item2);
    }
    if (CarPanel) CarPanel->SetActive(true);
}

}  // namespace wm
