/*
 * Makes one copy of each listed car template, keeps the copies switched off in a dictionary by
 * model name, and has one of them active as the current car. SelectCar does the switching: it
 * finds the record, shuts the old car down, wakes and initialises the new one and announces it.
 * Events reach OnEvent, which forwards them to SelectCar, Init, LevelUp or CarExplosion. Awake
 * must have filled carDic before a selection can succeed, while the subscriptions made in Start
 * matter only for events, so SelectCar can be called directly before that.
 */
#include "vehicle/CarController.h"

#include "core/GameManager.h"
#include "data/CarInfoTable.h"
#include "data/SkillInfo.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Car.h"
#include "vehicle/CarParticle.h"

namespace wm {

namespace {
// Start and OnDestroy both walk this one list, so what is subscribed and what is removed stay
// matched. An event added here also needs a case in OnEvent, or it falls into the default and does
// nothing.
constexpr EVENT_TYPE kEvents[] = {EVENT_TYPE::OUTGAME_SELECTCARTAP, EVENT_TYPE::OUTGAME_SKILLSELECT,
                                  EVENT_TYPE::OUTGAME_INIT,         EVENT_TYPE::INGMAE_START,
                                  EVENT_TYPE::INGAME_LEVELUP,       EVENT_TYPE::INGAME_CARDEAD};
}

CarInfoTable& CarController::Table() const { return carTable ? *carTable : TableManager::CarInfoTable(); }

void CarController::Awake() {
    for (const std::string& path : cars) {
        GameObject* copy = Templates::Instantiate(path, &transform());
        if (!copy) {
            Log::Error("CarController: no car template \"" + path + "\"");
            continue;
        }
        // A copy stays inactive until SelectCar picks it, so the cars that are not chosen neither
        // drive nor show.
        copy->SetActive(false);
        Car* car = copy->GetComponent<Car>();
        if (!car) {
            Log::Error("CarController: template \"" + path + "\" carries no Car");
            continue;
        }
        // The key is the car's own name, which CarModels::Build sets to the carPrefab, and
        // SelectCar searches by that. emplace does not overwrite, so a second copy of the same
        // name stays inactive and out of the dictionary.
        if (!carDic.emplace(car->CarName(), copy).second)
            Log::Error("CarController: two car templates named \"" + car->CarName() + "\"; the first is kept");
    }
}

void CarController::Start() {
    for (EVENT_TYPE type : kEvents) EventManager::on(type, OnEvent::Bind(this, &CarController::OnEvent));
    m_subscribed = true;
}

void CarController::OnDestroy() {
    // A controller destroyed before its Start has subscribed nothing, so there is nothing to
    // remove.
    if (!m_subscribed) return;
    for (EVENT_TYPE type : kEvents) EventManager::off(type, OnEvent::Bind(this, &CarController::OnEvent));
}

// The lookup takes two steps: the key finds the record, and the record's carPrefab finds the copy.
// An unknown key returns null without a log, and both failure paths return before curCar is
// touched.
Transform* CarController::SelectCar(const std::string& key) {
    CarInfoTable& table = Table();
    if (!table.IsExist(key)) return nullptr;
    const auto info = table.GetInfo(key);
    auto it = carDic.find(info->carPrefab);
    // A record naming a model that is not in the scene keeps the current car instead of
    // leaving the player without one.
    if (it == carDic.end() || !it->second->GetComponent<Car>()) {
        Log::Error("CarController.SelectCar: car \"" + key + "\" names model \"" + info->carPrefab +
                   "\", which is not in the scene");
        return nullptr;
    }
    // The old car is shut down before the new one is switched on because both can be the same
    // object: two records may share a model, or the same key may be picked again. In the reverse
    // order that car would end up inactive.
    if (curCar) {
        curCar->DeInit();
        curCar->gameObject()->SetActive(false);
    }
    // Activation comes before PlayerInit because a first activation runs Awake, and
    // CarMovement::Awake writes its speeds from the scene data. Values set earlier would be
    // overwritten.
    it->second->SetActive(true);
    curCar = it->second->GetComponent<Car>();
    GameManager::SetCurCarKey(key);
    curCar->PlayerInit(info.get(), [] {});
    Transform* trans = &curCar->transform();
    // Sent last, when the current key is stored and the car is active and initialised, so
    // listeners can use all three.
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCAR, this, trans);
    return trans;
}

// Sets the current car up again from the record it already carries; without a current car it does
// nothing.
void CarController::Init() {
    if (curCar) curCar->PlayerInit(curCar->GetCarInfo(), [] {});
}

void CarController::ResetCarPosition() {
    if (!curCar) return;
    // With a rigid body the position goes through physics, and the velocity is cleared too, or the
    // car would drift away from the centre with its old speed.
    if (Rigidbody* rb = curCar->GetComponent<Rigidbody>()) {
        rb->SetPosition({});
        rb->SetVelocity({});
    } else {
        curCar->transform().SetPosition({});
    }
}

void CarController::CarExplosion(Car* car) {
    if (!explosionParticle || !car) return;
    // The effect is moved first because CarParticle::Play hands its object's position to the
    // particle system.
    explosionParticle->transform().SetPosition(car->transform().Position());
    explosionParticle->Play();
}

void CarController::LevelUp() {
    if (!levelUpParticle || !curCar) return;
    levelUpParticle->transform().SetPosition(curCar->transform().Position());
    // The skill choice opens once the sparkle is over, not at the level-up itself.
    levelUpParticle->stopCallback = [this] {
        EventManager::emit(EVENT_TYPE::INGAME_SKILLSELECTACTIVE, this, true);
    };
    levelUpParticle->Play();
}

void CarController::OnEvent(EVENT_TYPE type, Component*, const std::any& param) {
    switch (type) {
        case EVENT_TYPE::OUTGAME_SELECTCARTAP:
            if (const auto* info = EventParam<const CarInfo*>(param); info && *info) SelectCar((*info)->id);
            break;
        case EVENT_TYPE::OUTGAME_SKILLSELECT:
            if (const auto* pair = EventParam<SkillSlotPair>(param); pair && curCar) {
                curCar->ChangeSkill(pair->Item1, pair->Item2);
                // std::any remembers the exact type put into it, so the cast makes the payload a
                // const CarInfo* rather than a CarInfo*. A listener must ask for that same type.
                EventManager::emit(EVENT_TYPE::CAR_SKILLCHANGE, this,
                                   static_cast<const CarInfo*>(curCar->GetCarInfo()));
            }
            break;
        case EVENT_TYPE::OUTGAME_INIT:
        case EVENT_TYPE::INGMAE_START: Init(); break;
        case EVENT_TYPE::INGAME_LEVELUP: LevelUp(); break;
        case EVENT_TYPE::INGAME_CARDEAD:
            // The payload may hold a null car; CarExplosion checks for that itself.
            if (const auto* car = EventParam<Car*>(param)) CarExplosion(*car);
            break;
        default: break;
    }
}

}  // namespace wm
