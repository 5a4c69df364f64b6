#pragma once
// Physics layers of the game's colliders and the masks that overlap queries use.

namespace wm {

namespace Layers {
constexpr int Default = 0;
constexpr int Map = 3;          // ground and obstacles of the arena
constexpr int Car = 8;          // the player's car and the rival cars
constexpr int Enemy = 9;        // zombies and bosses
constexpr int Bullet = 10;      // bullets of the cars
constexpr int Item = 11;        // pick-ups and item boxes
constexpr int EnemyBullet = 12; // projectiles thrown by zombies
constexpr int Skill = 13;       // skill objects: novas, shields, mines, magic balls

constexpr unsigned Mask(int layer) { return 1u << layer; }
constexpr unsigned kAll = ~0u;
}  // namespace Layers

namespace Tags {
constexpr const char* Player = "Player";
constexpr const char* Enemy = "Enemy";
constexpr const char* Map = "Map";
}  // namespace Tags

}  // namespace wm
