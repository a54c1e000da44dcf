/*
 * Registers a builder for each thing the road can spawn: gates, hazards, floors, collectables,
 * effects, pets and wings. RegisterModuleTemplates picks a builder function by kind and hands it
 * to RegisterItem, which skips names already taken and wraps the builder with a hint where the
 * name has one; some kinds get a shadow wrapper first. The road module builders start from Root,
 * which gives a trigger box and a RoadItem, then add the behaviour, its visible parts and the
 * links between them. Visible parts hang below the root, so they can move or hide without touching
 * the trigger.
 */
#include "game/scenes/module_templates.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/trigonometric.hpp>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/finale/trigger_tut.h"
#include "game/road/auto_destructor.h"
#include "game/road/dancing_road.h"
#include "game/road/double_question.h"
#include "game/road/gate_tuning.h"
#include "game/road/look_at_2d.h"
#include "game/road/module_hint.h"
#include "game/road/railing_behaviour.h"
#include "game/road/random_question.h"
#include "game/road/rich_man_run.h"
#include "game/road/saw_behaviour.h"
#include "game/road/single_question.h"
#include "game/road/spin_object.h"
#include "game/road/springs.h"
#include "game/road/swing_behaviour.h"
#include "game/road/text_mesh.h"
#include "game/road/thief_behaviour.h"
#include "game/road/track_tuning.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/railing_component.h"
#include "game/rules/swing_componnent.h"
#include "game/run/beat_clock.h"
#include "game/scenes/road_item.h"
#include "game/scenes/road_prop_looks.h"
#include "game/scenes/scene_looks.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::MeshKind;

// Trigger volumes, in road units: x across the road, y up, z along it.
constexpr glm::vec3 kItemSize{1.0f, 1.0f, 1.0f};
// Slightly larger than the gate's panel, which is 2.6 wide and 2.2 high, so the trigger reaches
// 0.1 past it on either side.
constexpr glm::vec3 kGateSize{2.8f, 2.5f, 0.4f};
constexpr glm::vec3 kSawSize{1.2f, 1.2f, 0.4f};
constexpr glm::vec3 kThiefSize{1.0f, 1.8f, 0.8f};
constexpr glm::vec3 kSpringsSize{1.6f, 0.6f, 1.2f};
constexpr glm::vec3 kSwingSize{2.0f, 2.0f, 1.0f};
// A railing's zone spans the whole road wherever the railing stands: beside it is anywhere
// across the road.
constexpr glm::vec3 kRailingZone{14.0f, 2.0f, 6.0f};
constexpr float kFloorWidth = 2.6f;
// How many money bundles and drop points RichMan has made in advance, while the template is built
// rather than during the run.
constexpr int kRichManBundles = 8;
constexpr int kRichManDropPoints = 16;

// The centre shifts only the box, while the root's origin stays on the road. Half the height as
// centre stands the box on the road: the gate's 2.5 high box centred at 1.25 spans 0 to 2.5. With
// the default centre a box of height 1 spans -0.5 to 0.5.
GameObject* Root(std::string_view name, GameObject* parent, glm::vec3 size,
                 glm::vec3 center = glm::vec3(0.0f)) {
    GameObject* root = GameObject::Create(std::string(name), parent);
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetSize(size);
    collider->SetCenter(center);
    root->AddComponent<RoadItem>()->TemplateName = std::string(name);
    return root;
}

// Modules with a first-time hint carry its marker on their root.
engine::Templates::Builder WithHint(std::string_view name, engine::Templates::Builder builder) {
    // The hint is looked up once, at registration, and its kind is stored in the wrapper. A name
    // without a hint gets its builder back unchanged, with no extra call when it is built.
    const std::optional<ModuleHintKind> hint = ModuleHintFor(name);
    if (!hint) return builder;
    return [builder = std::move(builder), kind = *hint](GameObject* parent) {
        GameObject* root = builder(parent);
        // A builder may return null; it is passed on as it is.
        if (root) root->AddComponent<ModuleHint>()->m_kind = kind;
        return root;
    };
}

// Road items of a kind that stands on the road carry its soft shadow on their root, which sits
// on the road.
engine::Templates::Builder WithShadow(float radius, engine::Templates::Builder builder) {
    // A radius of zero or less marks a kind that casts no soft shadow, so the builder stays
    // unwrapped.
    if (radius <= 0.0f) return builder;
    return [builder = std::move(builder), radius](GameObject* parent) {
        GameObject* root = builder(parent);
        if (root) {
            auto* shadow = root->AddComponent<engine::BlobShadow>();
            shadow->radius = radius;
            shadow->opacity = SceneLooks::kShadowOpacity;
        }
        return root;
    };
}

// The first registration of a name wins. That lets RegisterModuleTemplates run again in the same
// process, and it also means that a second builder under a name already in use is dropped without
// a message.
void RegisterItem(std::string_view name, engine::Templates::Builder builder) {
    if (engine::Templates::Exists(name)) return;
    engine::Templates::Register(std::string(name), WithHint(name, std::move(builder)));
}

void RegisterShadowedItem(std::string_view name, SoundType kind,
                          engine::Templates::Builder builder) {
    // The shadow wrapper sits inside the hint wrapper that RegisterItem adds, so the root gets its
    // shadow first and its hint marker after that.
    RegisterItem(name, WithShadow(SceneLooks::ShadowRadius(kind), std::move(builder)));
}

// The builder for kinds without a case of their own in RegisterModuleTemplates. The kind alone
// decides the value, taken from the tuning, and the look, so a new simple pickup needs entries
// there and no new builder.
GameObject* Collectable(std::string_view name, SoundType kind, GameObject* parent) {
    GameObject* root = Root(name, parent, kItemSize);
    auto* question = root->AddComponent<SingleQuestion>();
    question->m_typeOfModul = kind;
    question->m_questionValue = TrackTuning::QuestionValue(kind);
    const SceneLooks::Prop look = SceneLooks::PropLook(kind);
    // Small things float at waist height, where they catch the eye.
    const float height = std::max(look.size.y * 0.5f, 0.45f);
    // The height is that of the prop's centre. A prop 1.2 high gets 0.6 and stands on the road;
    // one 0.3 high gets the minimum of 0.45, so its underside hangs 0.3 above the road.
    GameObject* visual =
        SceneLooks::Mesh(root, "Visual", look.mesh, look.size, look.color, {0.0f, height, 0.0f});
    // Only money turns and only money and bills get extra dressing; other kinds keep the plain
    // mesh.
    if (kind == SoundType::Monney) visual->AddComponent<SpinObject>();
    if (kind == SoundType::Monney) PropLooks::DressMoney(*visual, look.size, true);
    if (kind == SoundType::Bill) PropLooks::DressBill(*visual, look.size);
    return root;
}

// Serves both gate kinds: gains selects the value table, the panel tint and the frame's sign. The
// theme panels share one place and start hidden, while the frame and the value label are common to
// them all.
GameObject* Gate(std::string_view name, bool gains, GameObject* parent) {
    GameObject* root = Root(name, parent, kGateSize, {0.0f, kGateSize.y * 0.5f, 0.0f});
    auto* gate = root->AddComponent<DoubleQuestion>();
    gate->m_arrayGateContents =
        MakeGateContents(gains ? GateTuning::TrueGateValues : GateTuning::FalseGateValues);
    // One look per theme: a panel tinted by gain or loss; the theme's own picture joins it.
    for (std::size_t i = 0; i < gate->m_arrayGateContents.size(); ++i) {
        // A reference, because Prefabs must be written into the gate's own entry; on a copy the
        // link to the panel would be lost.
        GateData& entry = gate->m_arrayGateContents[i];
        GameObject* look = SceneLooks::Mesh(root, entry.Name, MeshKind::Box, {2.6f, 2.2f, 0.1f},
                                            SceneLooks::GateColor(gains, i), {0.0f, 1.1f, 0.0f});
        // The panels overlap exactly, so they start hidden and wait for one theme to be chosen.
        look->SetActive(false);
        entry.Prefabs = look;
    }
    // One frame and sign for every theme: they say gain or loss, which the template fixes.
    GameObject* frame = GameObject::Create("Frame", root);
    frame->transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
    PropLooks::DressGateFrame(*frame, gains, {2.6f, 2.2f, 0.1f});
    GameObject* label = GameObject::Create("TxtGateValue", root);
    // The panel is 0.1 thick, so its near face lies at z -0.05; the label at -0.1 stands in front
    // of it, on the side the runner comes from.
    label->transform().SetLocalPosition({0.0f, 1.4f, -0.1f});
    gate->m_txtGateValue = label->AddComponent<TextMesh>();
    return root;
}

GameObject* Casino(std::string_view name, GameObject* parent) {
    GameObject* root = Root(name, parent, kItemSize);
    auto* casino = root->AddComponent<RandomQuestion>();
    casino->m_optionsRewards.assign(GateTuning::RandomGateOptions.begin(),
                                    GateTuning::RandomGateOptions.end());
    // The casino draws its reward; the template counts it.
    const engine::Handle<RandomQuestion> self(casino);
    // The callback is stored in the component it refers to, so it holds a handle and does nothing
    // once the component is gone. It reads m_rewardValue when it runs, not when the template is
    // built, so the reward must be drawn before these callbacks are called.
    casino->m_eventOnTrigerPlayer.push_back([self] {
        if (RandomQuestion* question = self.Get()) {
            PostEvent(question, EventInGameConfig::OnUpdateScore, question->m_rewardValue);
        }
    });
    const SceneLooks::Prop look = SceneLooks::PropLook(SoundType::Casino);
    SceneLooks::Mesh(root, "Visual", look.mesh, look.size, look.color,
                     {0.0f, look.size.y * 0.5f, 0.0f});
    return root;
}

// The saw's blade faces the runner: a red disc with a yellow rim, eight teeth in yellow and
// black and a dark hub, spinning about its axis. In the blade's own space the axis is y.
GameObject* SawBlade(GameObject* root, SawBehaviour& saw) {
    // The centre of the blade above the road. The root's trigger box is set separately in Saw, so
    // changing the blade's size or height here does not change where the saw hits.
    constexpr float kHeight = 0.85f;
    constexpr int kTeeth = 8;
    constexpr float kToothRadius = 0.78f;
    GameObject* blade = GameObject::Create("Blade", root);
    blade->transform().SetLocalPosition({0.0f, kHeight, 0.0f});
    // Turns the blade's y axis to lie along the road, so the flat cylinders face the runner and a
    // spin about y looks like a turning saw.
    blade->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Adds the part's renderer to the saw's list of danger looks and returns the part, so that
    // creation and listing fit in one expression. It expects the part to have a MeshRenderer.
    const auto danger = [&saw](GameObject* part) {
        saw.m_dangerLooks.emplace_back(part->GetComponent<engine::MeshRenderer>());
        return part;
    };
    for (int i = 0; i < kTeeth; ++i) {
        // Eight teeth stand 45 degrees apart. Tooth 2 is at 90 degrees, so at x 0 and z 0.78, with
        // a yaw of 45 - 90 = -45. The angle is subtracted because a positive turn about y carries
        // x towards minus z, against the direction in which the teeth are laid out. An even count
        // keeps the two colours alternating all the way round.
        const float angle = 360.0f * static_cast<float>(i) / kTeeth;
        const float radians = glm::radians(angle);
        GameObject* tooth = danger(SceneLooks::Mesh(
            blade, "Tooth" + std::to_string(i), MeshKind::Box, {0.34f, 0.12f, 0.34f},
            i % 2 == 0 ? SceneLooks::kHazardYellow : SceneLooks::kHazardDark,
            {kToothRadius * std::cos(radians), 0.0f, kToothRadius * std::sin(radians)}));
        // Turned a quarter past the spoke, so a corner points outwards like a tooth.
        tooth->transform().SetLocalEulerAngles({0.0f, 45.0f - angle, 0.0f});
    }
    // Towards the middle the cylinders get narrower but thicker, so each face stands proud of the
    // one behind it: the rim's at 0.05 from the centre plane, the disc's at 0.08 and the hub's at
    // 0.11. Equal thicknesses would make the faces coincide and flicker.
    danger(SceneLooks::Mesh(blade, "Rim", MeshKind::Cylinder, {1.6f, 0.1f, 1.6f},
                            SceneLooks::kHazardYellow, glm::vec3(0.0f)));
    danger(SceneLooks::Mesh(blade, "Disc", MeshKind::Cylinder, {1.36f, 0.16f, 1.36f},
                            SceneLooks::kSaw, glm::vec3(0.0f)));
    // Not passed through danger, so the hub is not among the renderers in m_dangerLooks.
    SceneLooks::Mesh(blade, "Hub", MeshKind::Cylinder, {0.42f, 0.22f, 0.42f},
                     SceneLooks::kHazardDark, glm::vec3(0.0f));
    // The spin is on the blade, not on the root; otherwise the trigger box, the rail and the
    // warning would turn with it.
    auto* spin = blade->AddComponent<SpinObject>();
    spin->m_propSpeed = TrackTuning::SawSpinSpeed;
    saw.m_spin = spin;
    return blade;
}

// A yellow diamond with a red "!" high above the saw and a red stripe on the road before it.
void SawWarning(GameObject* root, SawBehaviour& saw) {
    // The warning is a child of the root and not of the blade, so it does not spin. The saw keeps
    // the whole group, the sign and the stripe's renderer separately, so each can be handled
    // alone.
    GameObject* warning = GameObject::Create("Warning", root);
    GameObject* sign = GameObject::Create("Sign", warning);
    sign->transform().SetLocalPosition({0.0f, 2.45f, 0.0f});
    // A quad's size keeps z at 1: a zero scale there would make its transform flat and unseen.
    const auto flat = [](GameObject* part) {
        part->GetComponent<engine::MeshRenderer>()->lit = false;
        return part;
    };
    // The sign's layers are 0.01 apart in z to keep them from flickering: the edge behind, the
    // face at 0, the mark in front. The edge is 0.95 wide and the face 0.8, which leaves a dark
    // border of 0.075 all round.
    flat(SceneLooks::Mesh(sign, "Edge", MeshKind::Quad, {0.95f, 0.95f, 1.0f},
                          SceneLooks::kHazardDark, {0.0f, 0.0f, 0.01f}))
        ->transform()
        .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    flat(SceneLooks::Mesh(sign, "Face", MeshKind::Quad, {0.8f, 0.8f, 1.0f},
                          SceneLooks::kHazardYellow, glm::vec3(0.0f)))
        ->transform()
        .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    constexpr glm::vec4 kMark{0.85f, 0.08f, 0.06f, 1.0f};
    // The bar covers y -0.12 to 0.28 and the dot -0.305 to -0.175, which leaves a gap of 0.055
    // between them. Both stay upright, since only the edge and the face are turned by 45 degrees.
    flat(SceneLooks::Mesh(sign, "Bar", MeshKind::Quad, {0.14f, 0.4f, 1.0f}, kMark,
                          {0.0f, 0.08f, -0.01f}));
    flat(SceneLooks::Mesh(sign, "Dot", MeshKind::Quad, {0.14f, 0.13f, 1.0f}, kMark,
                          {0.0f, -0.24f, -0.01f}));
    // Four units long and centred at -2.4, the stripe runs from z -4.4 to -0.4 and so ends just
    // before the saw's trigger box, which begins at -0.2. It lies a little above the road so that
    // the two surfaces do not flicker.
    GameObject* stripe =
        flat(SceneLooks::Mesh(warning, "Stripe", MeshKind::Plane, {1.4f, 0.01f, 4.0f},
                              SceneLooks::kHazardStripe, {0.0f, 0.03f, -2.4f}));
    saw.m_warning = warning;
    saw.m_warningSign = sign;
    saw.m_warningStripe = stripe->GetComponent<engine::MeshRenderer>();
}

GameObject* Saw(std::string_view name, GameObject* parent) {
    GameObject* root = Root(name, parent, kSawSize, {0.0f, 0.6f, 0.0f});
    auto* trigger = root->AddComponent<TriggerBase>();
    auto* saw = root->AddComponent<SawBehaviour>();
    saw->m_moveSpeed = TrackTuning::SawMoveSpeed;
    // Only the blade is the display. The rail and the warning are its siblings, so moving or
    // hiding the display leaves them where they are.
    saw->m_objDisplay = SawBlade(root, *saw);
    SawWarning(root, *saw);
    GameObject* rail = GameObject::Create("Rail", root);
    rail->transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    auto* sprite = rail->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "saw_rail";
    sprite->size = {2.0f, 0.3f};
    sprite->color = SceneLooks::kRail;
    saw->m_railOfSaw = sprite;
    // Wired last, when the blade, the warning and the rail are all in place on the behaviour.
    SawBehaviour::WireContacts(*trigger, *saw);
    return root;
}

GameObject* Thief(std::string_view name, GameObject* parent) {
    GameObject* root = Root(name, parent, kThiefSize, {0.0f, 0.9f, 0.0f});
    // The thief's value sits in the same component a collectable uses, and ThiefBehaviour beside
    // it handles his movement and attack.
    auto* loss = root->AddComponent<SingleQuestion>();
    loss->m_typeOfModul = SoundType::Thief;
    loss->m_questionValue = TrackTuning::QuestionValue(SoundType::Thief);
    // He stays to attack.
    loss->m_dontDestroyWhenTriger = true;
    auto* thief = root->AddComponent<ThiefBehaviour>();
    thief->m_moveSpeed = TrackTuning::ThiefMoveSpeed;
    // The body is 1.7 high and centred at 0.85, so his feet are on the road. The animator sits on
    // this child, which leaves the root and its trigger box out of the animation.
    GameObject* display = SceneLooks::Mesh(root, "Display", MeshKind::Capsule, {0.7f, 1.7f, 0.7f},
                                           SceneLooks::kThief, {0.0f, 0.85f, 0.0f});
    PropLooks::DressThief(*display);
    thief->m_objDisplay = display;
    auto* animator = display->AddComponent<engine::Animator>();
    SceneLooks::PrimeAnimator(*animator, {GildrunConfig::AnimPlayerStartMove},
                              {GildrunConfig::AnimEnemyAttack});
    thief->m_thiefAnimator = animator;
    return root;
}

GameObject* SpringsPad(std::string_view name, GameObject* parent) {
    GameObject* root = Root(name, parent, kSpringsSize, {0.0f, 0.3f, 0.0f});
    auto* trigger = root->AddComponent<TriggerBase>();
    auto* springs = root->AddComponent<Springs>();
    // The pad carries the animator, so a bounce deforms or moves the pad and not the trigger box
    // on the root.
    GameObject* pad = SceneLooks::Mesh(root, "Pad", MeshKind::Cylinder, {1.4f, 0.3f, 1.4f},
                                       SceneLooks::kSprings, {0.0f, 0.15f, 0.0f});
    PropLooks::DressSprings(*root, *pad);
    auto* animator = pad->AddComponent<engine::Animator>();
    SceneLooks::PrimeAnimator(*animator, {GildrunConfig::AnimSpring}, {});
    springs->m_animElastic = animator;
    Springs::WireContacts(*trigger, *springs);
    return root;
}

GameObject* Railing(std::string_view name, GameObject* parent) {
    // The zone is 14 wide and centred on the root, so it reaches 7 to either side. A railing at x
    // 3 therefore still covers the road from -4 to 10.
    GameObject* root = Root(name, parent, kRailingZone, {0.0f, 1.0f, 0.0f});
    root->AddComponent<RailingComponent>();
    auto* railing = root->AddComponent<RailingBehaviour>();
    // The bar takes its length from the zone, so what the player sees begins and ends where the
    // trigger does.
    SceneLooks::Mesh(root, "Bar", MeshKind::Box, {0.2f, 1.0f, kRailingZone.z}, SceneLooks::kRailing,
                     {0.0f, 0.5f, 0.0f});
    RailingBehaviour::WireContacts(*railing);
    return root;
}

// The swing has two triggers, one on its root and one on a child for its end, and WireContacts
// ties both to the behaviour. SwingComponnent carries the seat and the sitting place.
GameObject* Swing(std::string_view name, GameObject* parent) {
    GameObject* root = Root(name, parent, kSwingSize, {0.0f, 1.0f, 0.0f});
    auto* trigger = root->AddComponent<TriggerBase>();
    auto* swing = root->AddComponent<SwingBehaviour>();
    auto* seatData = root->AddComponent<SwingComponnent>();
    GameObject* seat =
        SceneLooks::Mesh(root, "Seat", MeshKind::Box, {1.2f, 0.15f, 0.6f}, SceneLooks::kSwingSeat,
                         {0.0f, GildrunConfig::PositionInSwings, 0.0f});
    // A child of the seat, so the sitting place follows the seat as it swings.
    GameObject* sit = GameObject::Create("SitPosition", seat);
    sit->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    seatData->ObjectSwing = seat;
    seatData->SitPosition = sit;
    GameObject* rope = SceneLooks::Mesh(seat, "Rope", MeshKind::Cylinder, {0.08f, 2.0f, 0.08f},
                                        SceneLooks::kRope, {0.0f, 1.0f, 0.0f});
    swing->m_objectLookAt = rope->AddComponent<LookAt2D>();
    PropLooks::DressSwing(*root, *seat, *rope);
    // A separate object with its own box and TriggerBase, so that the contact that ends the swing
    // can be told from the one that starts it, and can be switched on its own through
    // m_trigerEndSwing.
    GameObject* end = Root("EndTrigger", root, kSwingSize, {0.0f, 1.0f, 0.0f});
    auto* endTrigger = end->AddComponent<TriggerBase>();
    swing->m_trigerEndSwing = end;
    swing->m_swingComponent = seatData;
    SwingBehaviour::WireContacts(*trigger, *endTrigger, *swing);
    return root;
}

GameObject* Floor(std::string_view name, bool adds, GameObject* parent) {
    const float length = TrackTuning::FloorLength;
    // One length sizes the trigger box, the tiles and their dressing. Keep them on the same value,
    // or the floor would count where no tiles are seen.
    GameObject* root = Root(name, parent, {kFloorWidth, 1.0f, length}, {0.0f, 0.5f, 0.0f});
    auto* floor = root->AddComponent<DancingRoad>();
    floor->m_isAdd = adds;
    // The value and the step come as a pair from the same floor kind; adds must pick both alike.
    floor->Value = adds ? TrackTuning::DanceFloorValue : TrackTuning::DirtyFloorValue;
    floor->Step = adds ? TrackTuning::DanceFloorStep : TrackTuning::DirtyFloorStep;
    GameObject* tiles = SceneLooks::Mesh(
        root, "Tiles", MeshKind::Plane, {kFloorWidth, 0.02f, length},
        adds ? SceneLooks::kDanceFloor : SceneLooks::kDirtyFloor, {0.0f, 0.02f, 0.0f});
    PropLooks::DressFloor(*tiles, adds, kFloorWidth, length);
    // Looped because the runner stays on the floor for a while, unlike the one-shot effects built
    // by Effect.
    GameObject* effect = GameObject::Create("FxOnPlayer", root);
    auto* particles = effect->AddComponent<engine::ParticleEffect>();
    particles->kind = adds ? "dance_sparkles" : "dirt_splash";
    particles->loop = true;
    floor->m_effectOnPlayerTrigger = particles;
    // Its markers now, so that a copy's first floor in the run makes nothing.
    floor->SetUpList(0.0f);
    return root;
}

GameObject* RichMan(std::string_view name, GameObject* parent) {
    GameObject* root = Root(name, parent, {1.2f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    auto* man = root->AddComponent<RichManRun>();
    GameObject* model = SceneLooks::Mesh(root, "Model", MeshKind::Capsule, {0.9f, 2.0f, 0.9f},
                                         SceneLooks::kRichMan, {0.0f, 1.0f, 0.0f});
    PropLooks::DressRichMan(*model);
    auto* animator = model->AddComponent<engine::Animator>();
    SceneLooks::PrimeAnimator(*animator, {GildrunConfig::AnimPlayerStartMove}, {});
    man->m_animRichMan = animator;
    // Hung on the model, not on the root, so the money on his back moves with his body.
    GameObject* back = GameObject::Create("MoneyParent", model);
    back->transform().SetLocalPosition({0.0f, 0.4f, -0.5f});
    man->m_parentMoney = back;
    // Given by name: it must equal the name the bundle is registered under in
    // RegisterModuleTemplates. This field and the money's parent are set before Prepare, which
    // makes the bundles.
    man->m_prefabsMoney = std::string(ModuleTemplateName::RichManBundle);
    // A stretch's worth of bundles and drop points now, so that his first run makes nothing.
    man->Prepare(kRichManBundles, kRichManDropPoints);
    return root;
}

// Does not use Root, so an effect has no trigger box and no RoadItem. The template name doubles as
// the particle kind.
GameObject* Effect(std::string_view name, GameObject* parent) {
    GameObject* root = GameObject::Create(std::string(name), parent);
    auto* particles = root->AddComponent<engine::ParticleEffect>();
    particles->kind = std::string(name);
    // The play time and the destruction time come from the same lookup, so the object is not
    // removed before its effect is over.
    particles->duration = TrackTuning::EffectLifetime(name);
    root->AddComponent<Utility::AutoDestructor>()->m_timeDestruction =
        TrackTuning::EffectLifetime(name);
    return root;
}

// Effects spawned while they play: Play from the start each time one is taken.
struct PlayOnEnable : engine::Component {
    // Runs whenever the object is enabled, so a reused copy plays again from the start and takes
    // its size from the beat at that moment.
    void OnEnable() override {
        if (auto* particles = GetComponent<engine::ParticleEffect>()) {
            // Taken on a beat, it bursts bigger.
            particles->scale = BeatGrid::BurstScale(BeatClock::Latest());
            // Comes after the scale is set, so the burst begins at the right size.
            particles->Play();
        }
    }
    std::string_view TypeName() const override { return "PlayOnEnable"; }
};

}  // namespace

// Kinds registered with RegisterShadowedItem may get a soft shadow; gates, springs, railings,
// swings and floors go straight to RegisterItem and get none.
void RegisterModuleTemplates() {
    for (std::size_t kind = 0; kind < SoundTypeCount; ++kind) {
        const auto type = static_cast<SoundType>(kind);
        // The kind's number is the index into the name list, so the list must follow the order of
        // SoundType. The builders capture this view and not the text, so the names must live as
        // long as the templates.
        const std::string_view name = GildrunConfig::ListPropsName[kind];
        switch (type) {
            case SoundType::RectanglePortTrue:
            case SoundType::RectanglePortFalse: {
                // The two gate kinds share one builder, and this flag is their whole difference.
                const bool gains = type == SoundType::RectanglePortTrue;
                RegisterItem(name, [name, gains](GameObject* p) { return Gate(name, gains, p); });
                break;
            }
            case SoundType::Casino:
                RegisterShadowedItem(name, type, [name](GameObject* p) { return Casino(name, p); });
                break;
            case SoundType::SawBlade:
                RegisterShadowedItem(name, type, [name](GameObject* p) { return Saw(name, p); });
                break;
            case SoundType::Thief:
                RegisterShadowedItem(name, type, [name](GameObject* p) { return Thief(name, p); });
                break;
            case SoundType::Springs:
                RegisterItem(name, [name](GameObject* p) { return SpringsPad(name, p); });
                break;
            case SoundType::Railing:
                RegisterItem(name, [name](GameObject* p) { return Railing(name, p); });
                break;
            case SoundType::Swing:
                RegisterItem(name, [name](GameObject* p) { return Swing(name, p); });
                break;
            case SoundType::DanceFloor:
            case SoundType::DirtyFLoor: {
                const bool adds = type == SoundType::DanceFloor;
                RegisterItem(name, [name, adds](GameObject* p) { return Floor(name, adds, p); });
                break;
            }
            case SoundType::RichMan:
                RegisterShadowedItem(name, type,
                                     [name](GameObject* p) { return RichMan(name, p); });
                break;
            // A SoundType added without a case of its own lands here and becomes a plain
            // collectable.
            default:
                RegisterShadowedItem(
                    name, type, [name, type](GameObject* p) { return Collectable(name, type, p); });
                break;
        }
    }
    RegisterItem(GildrunConfig::TutInGame, [](GameObject* p) {
        GameObject* root = Root(GildrunConfig::TutInGame, p, kItemSize);
        root->AddComponent<Trigger_Tut>();
        SceneLooks::Mesh(root, "Arrow", MeshKind::Quad, {0.5f, 0.5f, 0.0f}, SceneLooks::kTutorial,
                         {0.0f, 1.4f, 0.0f});
        return root;
    });
    // Made without Root: bundles are props carried and dropped by the rich man, with no trigger
    // box or RoadItem.
    RegisterItem(ModuleTemplateName::RichManBundle, [](GameObject* p) {
        constexpr glm::vec3 kBundle{0.5f, 0.25f, 0.3f};
        GameObject* bundle =
            SceneLooks::Mesh(p, std::string(ModuleTemplateName::RichManBundle), MeshKind::Box,
                             kBundle, SceneLooks::kMoney, glm::vec3(0.0f));
        PropLooks::DressMoney(*bundle, kBundle, true);
        return bundle;
    });
    RegisterItem(GildrunConfig::NameMoneyCollect, [](GameObject* p) {
        constexpr glm::vec3 kNote{0.7f, 0.1f, 0.4f};
        GameObject* note =
            SceneLooks::Mesh(p, std::string(GildrunConfig::NameMoneyCollect), MeshKind::Box, kNote,
                             SceneLooks::kMoney, glm::vec3(0.0f));
        PropLooks::DressMoney(*note, kNote, false);
        return note;
    });
    // These names are both the template's name and the particle kind, so adding an effect here
    // also needs a particle kind and a lifetime under that name.
    for (std::string_view name : {GildrunConfig::FxCollectMoney, GildrunConfig::FxSubMoney,
                                  GildrunConfig::FxCollectPortTrue,
                                  GildrunConfig::FxCollectPortFalse, GildrunConfig::FxCoinTrail}) {
        RegisterItem(name, [name](GameObject* p) {
            GameObject* effect = Effect(name, p);
            // Added after Effect has made the ParticleEffect, so that OnEnable finds it there.
            effect->AddComponent<PlayOnEnable>();
            return effect;
        });
    }
    for (std::size_t i = 0; i < GildrunConfig::PathPetName.size(); ++i) {
        const std::string_view name = GildrunConfig::PathPetName[i];
        // The index is captured with the name, since the look is chosen by the position in the
        // list; reordering the list changes which look goes with a name. The wings below work the
        // same way.
        RegisterItem(name, [name, i](GameObject* p) { return SceneLooks::Pet(p, name, i); });
    }
    for (std::size_t i = 0; i < GildrunConfig::PathWingName.size(); ++i) {
        const std::string_view name = GildrunConfig::PathWingName[i];
        RegisterItem(name, [name, i](GameObject* p) { return SceneLooks::Wing(p, name, i); });
    }
}

}  // namespace Harbix::Gildrun
