#pragma once
// The road's props dressed so that each reads at a glance: money that looks like money, thieves
// and rich men as figures, springs, swings, floors and gates shaped for what they do, and plates
// with their markings. Only meshes are added: no collider, no behaviour, no moved anchor.
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}  // namespace engine

namespace Harbix::Gildrun::PropLooks {

// A banknote (or a stack of them) on a green box of `size` already drawn by `note`: a lighter
// band across the middle with a "$" on top; a stack also gets a paper strap and note edges.
void DressMoney(engine::GameObject& note, glm::vec3 size, bool stack);
// A paper bill to pay on the flat sheet `sheet` of `size` (a quad facing -z).
void DressBill(engine::GameObject& sheet, glm::vec3 size);

// A thief on `display`, whose own mesh becomes his striped shirt; the origin is his middle and
// he faces +z: legs, arms, a head with a mask and a beanie, and a sack of money.
void DressThief(engine::GameObject& display);
// A rich man on `model` (origin at his middle, 2 tall): a suit, a top hat, a cane and a money bag.
void DressRichMan(engine::GameObject& model);

// A coil on a plate under the springs' bright top `pad`, both children of `root`.
void DressSprings(engine::GameObject& root, engine::GameObject& pad);
// A swing's frame around its seat: posts, a top beam and two ropes from the seat.
void DressSwing(engine::GameObject& root, engine::GameObject& seat, engine::GameObject& rope);
// Coloured tiles on a dance floor, brown puddles and stains on a dirty one.
void DressFloor(engine::GameObject& tiles, bool dance, float width, float length);
// The frame around a gate's panel (of panelSize, centred on frame) and its sign above: a green
// "+" for gains, a red "-" for losses.
void DressGateFrame(engine::GameObject& frame, bool gains, glm::vec3 panelSize);

// A road plate of `length` from its origin backwards: dashed lane lines, white edge lines and
// red-and-white kerbs.
void DressPlate(engine::GameObject& root, glm::vec3 centre, float width, float length);

}  // namespace Harbix::Gildrun::PropLooks
