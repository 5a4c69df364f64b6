#pragma once
// Every event of the bus. The values are fixed: nothing stored depends on them,
// but logs and tools name events by number. 20 was never given a name.
// Each line notes the payload (std::any) its publishers box; records of the
// info tables and scene objects travel as pointers, values as copies.

#include <cstdint>
#include <string>

namespace wm {

enum class EVENT_TYPE : int32_t {
    CHANGE_GRAGE = 0,  // none
    OBUI_SETZOMBIEOBJECTUI = 1,  // const StageInfo*
    MAP_SELECT = 2,  // const MapInfo*
    MAP_SETTING = 3,  // Map* (the map made current)
    POPUP_SHOW = 4,  // PopupData
    POPUP_CLEAR = 5,  // none
    GOODS_GOLD = 6,  // IntPair: gold before, after
    GOODS_DIA = 7,  // IntPair: diamonds before, after
    GOODS_UPDATE = 8,  // none
    CANVAS_MAPSELECT = 9,  // not used
    CAM_SHAKE = 10,  // none
    ZOOM_CAR = 11,  // bool: true = close-up on the car
    VFX_SHOWVFX = 12,  // VFXData
    CAR_MOVESPEED = 13,  // float rate; listened to, never published
    CAR_SKILLCLEAR = 14,  // not used
    CAR_HEAL = 15,  // float hit points; listened to, never published
    CAR_SETTING = 16,  // CarSettingPair: carPrefab name, showcase
    CAR_SKILLCHANGE = 17,  // const CarInfo* of the current car
    SKILL_ACTIVE = 18,  // not used
    OUTGAME_SETSHOPACTIVE = 19,  // bool: shop shown
    OUTGAME_SELECTCAR = 21,  // Transform* of the selected car
    OUTGAME_SELECTCARTAP = 22,  // const CarInfo*
    OUTGAME_SKILLSELECT = 23,  // SkillSlotPair: slot (-1 = first free), skill
    OUTGAME_INIT = 24,  // none
    INGAME_ADDEXP = 25,  // const EnemyStatInfo*
    INGAME_ADDGOLD = 26,  // int
    INGAME_ADDFUEL = 27,  // not used
    INGAME_ADDDIA = 28,  // int
    INGMAE_START = 29,  // none
    INGAME_SKILLSELECT = 30,  // const SkillInfo*
    INGAME_SKILLSELECTACTIVE = 31,  // bool (true); nobody listens
    INGAME_SETSPAWN = 32,  // bool: spawning runs
    INGAME_STAGECLEAR = 33,  // bool: true = cleared, false = car destroyed
    INGAME_BOSSAPPEAR = 34,  // none
    INGAME_BOSSHPCHANGE = 35,  // FloatPair: boss hp now, maximum
    INGAME_ENEMYDEAD = 36,  // IntPair: kills so far, kills needed for the boss
    INGAME_GAMEOVER = 37,  // not used
    INGAME_CARDEAD = 38,  // Car* that died
    INGAME_HPCHANGE = 39,  // HpData
    INGAME_FUELCHANGE = 40,  // not used
    INGAME_EXPCHANGE = 41,  // ExpData; listened to, never published
    INGMAE_FLOATTEXT = 42,  // FloatingDamageData
    INGAME_ACTIVEHPBAR = 43,  // HpBarData; nobody listens
    INGAME_SETHPBAR = 44,  // IntFloatPair: enemy number, fill 0..1
    INGAME_LEVELUP = 45,  // none
    INGAME_STAGEEND = 46,  // StageEndData
    INGAME_KILLENEMY = 47,  // std::string: kill tag of the killer
    INGAME_SCOREUPDATE = 48,  // PlayerScore* of the killer
    JOY_MOVE = 49,  // bool: move stick dragged; nobody listens
    JOY_SHOOT = 50,  // FloatPair: aim point x, z; (0, 0) while idle
};

// "INGAME_ADDGOLD" for log lines; "EVENT_TYPE(20)" for a number without a name.
std::string EventTypeName(EVENT_TYPE type);

}  // namespace wm
