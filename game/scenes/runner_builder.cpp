#include "game/scenes/runner_builder.h"

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/finale/camera_rig.h"
#include "game/finale/cinematic_tuning.h"
#include "game/finale/start_cinematic.h"
#include "game/player/camera_folow.h"
#include "game/player/floating_money.h"
#include "game/player/grace_blink.h"
#include "game/player/hit_feedback.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/player_money_collect_controller.h"
#include "game/player/player_movement.h"
#include "game/player/player_score_manager.h"
#include "game/player/player_state_controller.h"
#include "game/player/player_swing_controller.h"
#include "game/player/slide_item_controller.h"
#include "game/player/wealth_bar.h"
#include "game/road/first_time_hints.h"
#include "game/road/springs_controller.h"
#include "game/road/track_tuning.h"
#include "game/rules/gildrun_config.h"
#include "game/scenes/runner_outfits.h"
#include "game/scenes/scene_looks.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

// The runner's trigger volume: a body-sized box standing on the road.
constexpr glm::vec3 kRunnerSize{0.8f, 1.8f, 0.6f};
// Sizes both the classic and the new look list, so a change here also changes the number of wing
// points in each.
constexpr int kClassicLooks = 4;
// One per "player" gate theme.
constexpr int kVersion2Looks = 10;
// Behind and above the runner, looking down the road.
constexpr glm::vec3 kCameraPosition{0.0f, 5.2f, -7.0f};
// In degrees. From 5.2 up, the centre of this starting view meets the road about 5.2 / tan(22) =
// 12.9 units ahead of the camera, near z 5.9.
constexpr float kCameraPitch = 22.0f;
// Far ahead, so following the runner sideways barely turns the camera.
constexpr glm::vec3 kCameraFacing{0.0f, 0.0f, 40.0f};
// The zip line hangs above the runner; the seat rides below it.
constexpr glm::vec3 kZipLine{0.0f, 4.2f, 0.0f};
// A step of 1 inside the stack comes out as 0.35 on the runner.
constexpr float kMoneyStackScale = 0.35f;

// Hands its argument back so that a new object can be switched off within an assignment. It is
// dereferenced unchecked, so it must not be null.
GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

// The offset is local, so the object keeps its place relative to the parent when that moves.
GameObject* Empty(GameObject* parent, std::string name, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(local);
    return object;
}

// A list of looks under `holder`, all hidden until the animation controller shows one; each is
// a figure in its own outfit, with a wing point, and a money anchor and a hand for the finale's
// weapon when asked.
std::vector<Handle<engine::Animator>> Looks(GameObject* holder, int count,
                                            SceneLooks::Outfit (*outfitOf)(std::size_t),
                                            std::vector<Handle<GameObject>>& wingPoints,
                                            std::vector<Handle<GameObject>>* moneyAnchors,
                                            std::vector<Handle<GameObject>>* hands = nullptr) {
    std::vector<Handle<engine::Animator>> looks;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const glm::vec3 size = SceneLooks::LookSize(index);
        GameObject* look = Empty(holder, "Look" + std::to_string(i), {0.0f, size.y * 0.5f, 0.0f});
        auto* animator = look->AddComponent<engine::Animator>();
        SceneLooks::PrimeAnimator(*animator,
                                  {GildrunConfig::AnimPlayerStartMove,
                                   GildrunConfig::AnimPlayerSitting, GildrunConfig::AnimPlayerDie},
                                  {GildrunConfig::AnimPlayerThrow, GildrunConfig::AnimPlayerDance,
                                   GildrunConfig::AnimWalk});
        SceneLooks::BuildRunnerFigure(*look, size.y, outfitOf(index));
        looks.emplace_back(animator);
        wingPoints.emplace_back(Empty(look, "WingPoint", SceneLooks::WingMount(size)));
        if (moneyAnchors)
            moneyAnchors->emplace_back(Empty(look, "MoneyAnchor", {0.0f, 0.0f, -0.4f}));
        if (hands)
            hands->emplace_back(Empty(look, "HandWeapon", {size.x * 0.5f + 0.15f, 0.0f, 0.2f}));
        look->SetActive(false);
    }
    return looks;
}

SceneLooks::Outfit ClassicOutfit(std::size_t look) {
    return SceneLooks::WealthOutfit(look, false);
}

SceneLooks::Outfit NewCharacterOutfit(std::size_t look) {
    return SceneLooks::WealthOutfit(look, true);
}

// The finale's weapon holders of a classic look list, one per weapon: in the right hand, the
// bigger toys held a little further out.
std::vector<Handle<GameObject>> WeaponHands(GameObject* looks) {
    // The holders hang from the parent of the whole look list and not from a single look, so they
    // stay active whichever look is shown. Their order follows WeaponName, and each index moves
    // 0.1 outward and forward: index 0 sits at x 0.55 and z 0.2, index 2 at x 0.75 and z 0.4.
    std::vector<Handle<GameObject>> hands;
    for (std::size_t i = 0; i < GildrunConfig::WeaponName.size(); ++i) {
        const float out = 0.1f * static_cast<float>(i);
        hands.emplace_back(Empty(looks, "Hold" + std::string(GildrunConfig::WeaponName[i]),
                                 {0.55f + out, 0.95f, 0.2f + out}));
    }
    return hands;
}

// The finale's camera work on the game camera: the weapon holders, its poses, the water that
// rides with it and the rig of the staircase framing.
void AddCinematic(GameObject* root, GameObject* cameraObject, GameObject* player,
                  PlayerAnimationController* looks, CameraFolow* follow,
                  std::vector<Handle<GameObject>> classicHands,
                  std::vector<Handle<GameObject>> newHands,
                  std::vector<Handle<GameObject>> modelHands) {
    namespace Tuning = CinematicTuning;
    auto* cinematic = cameraObject->AddComponent<StartCinematic>();
    cinematic->m_playerAnimController = looks;
    cinematic->m_cameraFolow = follow;
    // The first two lists hold one entry per weapon, the third one entry per version 2 look, so an
    // index into one does not fit the other kind.
    cinematic->m_parentThrow = std::move(classicHands);
    cinematic->m_parentThrow2 = std::move(newHands);
    cinematic->m_arrayPosHoldWeapon = std::move(modelHands);
    cinematic->m_vtPositionEnd = Tuning::kPositionEnd;
    cinematic->m_vtPositionThrow = Tuning::kPositionThrow;
    cinematic->m_vtRotation = Tuning::kRotationThrow;
    cinematic->m_ease = Tuning::FlightEase();

    GameObject* water = SceneLooks::Mesh(cameraObject, "Water", engine::MeshKind::Plane,
                                         Tuning::kWaterSize, Tuning::kWaterColor, glm::vec3(0.0f));
    // Placed in world space after parenting, which replaces the local zero given above. The
    // identity rotation keeps the plane level although its parent is pitched. From then on it
    // moves and tilts with the camera, so the camera must already have its starting pose here.
    water->transform().SetPosition(Tuning::kWaterWorldPosition);
    water->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    cinematic->m_gobjWater = water;

    // A child of the root and not of the camera, so it does not move along when the camera does.
    cinematic->m_targetPosCamera = Empty(root, "CameraCinematicTarget");
    auto* rig = cameraObject->AddComponent<FinaleCameraRig>();
    rig->m_lookAt = player;
    rig->m_lookOffset = Tuning::kRigLookOffset;
    rig->m_lookSharpness = Tuning::kRigLookSharpness;
    rig->m_pathDuration = Tuning::kRigPathDuration;
    // The callback keeps a handle and not the raw pointer: if the cinematic is gone when the path
    // ends, Get gives null and nothing is called.
    const Handle<StartCinematic> dance(cinematic);
    rig->m_onPathEnd = [dance] {
        if (StartCinematic* c = dance.Get()) c->OnPlayerDance();
    };
    // The rig shares the camera object with the follow component, so it starts disabled and leaves
    // the camera alone until something enables it.
    rig->SetEnabled(false);
    cinematic->m_cameraRig = rig;
}

engine::ui::Text* Label(GameObject* parent, std::string name, glm::vec3 local, float size) {
    GameObject* object = Empty(parent, std::move(name), local);
    return UIStyle::Style(*object->AddComponent<engine::ui::Text>(), size);
}

// For panels made by UIStyle; Picture clears the same flag itself.
void Quiet(engine::ui::Image* image) {
    image->raycastTarget = false;
}

engine::ui::Image* Picture(GameObject* parent, std::string name, glm::vec3 local,
                           std::string sprite, glm::vec2 size) {
    GameObject* object = Empty(parent, std::move(name), local);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->sprite = std::move(sprite);
    image->size = size;
    image->nativeSize = size;
    image->raycastTarget = false;
    return image;
}

// The "+N" / "-N" over the runner for each change of the run's money, drawn on the HUD.
void AddMoneyChanges(GameObject* canvas, engine::Camera* camera, GameObject* player) {
    auto* changes = Empty(canvas, "MoneyChanges")->AddComponent<FloatingMoney>();
    changes->m_camera = camera;
    changes->m_runner = player;
    changes->m_canvas = canvas->GetComponent<engine::ui::Canvas>();
    changes->m_gainColor = UIStyle::kGreen;
    changes->m_lossColor = UIStyle::kRed;
}

// The wealth bar under the score: the current look's icon, the share of its band, the icon of
// the look it leads to and both names. Compact, so it leaves the road in view.
void AddWealthBar(GameObject* canvas, PlayerScoreManager& score) {
    namespace Style = UIStyle;
    constexpr float kWidth = 520.0f;
    constexpr float kHeight = 48.0f;
    constexpr float kIcon = 72.0f;
    GameObject* root = Empty(canvas, "WealthBar", {0.0f, 625.0f, 0.0f});
    auto* bar = root->AddComponent<WealthBar>();
    bar->m_score = &score;
    GameObject* view = Hidden(Empty(root, "View"));
    bar->m_view = view;
    Quiet(Style::PanelChild(view, "Track", glm::vec3(0.0f), {kWidth, kHeight}, Style::kPurpleDark,
                            0.5f * kHeight));
    auto* fill =
        Picture(view, "Fill", glm::vec3(0.0f), "wealth_fill", {kWidth - 12.0f, kHeight - 12.0f});
    fill->color = SceneLooks::kGain;
    fill->cornerRadius = 0.5f * (kHeight - 12.0f);
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    bar->m_fill = fill;
    bar->m_caption = Label(view, "TxtWealth", glm::vec3(0.0f), 30.0f);
    bar->m_caption->outlineWidth = 4.0f;
    const float iconX = 0.5f * kWidth + 0.5f * kIcon - 6.0f;
    auto* from = Picture(view, "IconFrom", {-iconX, 0.0f, 0.0f}, "wealth_look", {kIcon, kIcon});
    from->cornerRadius = 0.5f * kIcon;
    bar->m_fromIcon = from;
    bar->m_fromGlyph = Label(&from->gameObject(), "Glyph", glm::vec3(0.0f), 40.0f);
    auto* to = Picture(view, "IconTo", {iconX, 0.0f, 0.0f}, "wealth_look", {kIcon, kIcon});
    to->cornerRadius = 0.5f * kIcon;
    bar->m_toIcon = to;
    bar->m_toGlyph = Label(&to->gameObject(), "Glyph", glm::vec3(0.0f), 40.0f);
    for (std::size_t i = 0; i < bar->m_lookColors.size(); ++i) {
        bar->m_lookColors[i] = SceneLooks::LookColor(i);
    }
}

// The first-time captions for the road's modules: a see-through panel under the wealth bar, at
// the road's far end, clear of the runner and of gates close enough to choose between.
void AddFirstTimeHints(GameObject* canvas, GameObject* player) {
    namespace Style = UIStyle;
    GameObject* view = Empty(canvas, "FirstTimeHints");
    auto* hints = view->AddComponent<FirstTimeHints>();
    hints->m_runner = player;
    // Below the runner: the road ahead, where the explained module comes from, stays in view.
    GameObject* panel = Empty(view, "FirstTimeHint", {0.0f, -700.0f, 0.0f});
    Quiet(Style::Panel(*panel, {900.0f, 130.0f}, Style::kPurpleDark, 40.0f));
    engine::ui::Text* caption = Label(panel, "Txt", glm::vec3(0.0f), 42.0f);
    caption->size = {860.0f, 120.0f};
    hints->m_panel = panel;
    hints->m_caption = caption;
    panel->SetActive(false);
}

// The run's HUD on a 1080x1920 reference canvas (origin at its centre): level, score, combo
// and the classic milestone bar. Nothing on it takes taps; the run reads the touches itself.
void BuildHud(GameObject* root, PlayerScoreManager& score, engine::Camera* camera,
              GameObject* player) {
    namespace Style = UIStyle;
    GameObject* canvas = Empty(root, "CanvasHUD");
    Style::MakeCanvas(*canvas, 0);
    Quiet(Style::PanelChild(canvas, "LevelBar", {0.0f, 860.0f, 0.0f}, {360.0f, 110.0f},
                            Style::kPurpleDark, 55.0f));
    score.m_txtLevel = Label(canvas, "TxtLevel", {0.0f, 860.0f, 0.0f}, 64.0f);

    GameObject* scoreView = Hidden(Empty(canvas, "PlayerScore", {0.0f, 730.0f, 0.0f}));
    score.m_playerScore = scoreView;
    score.m_currentPlayerScore = Label(scoreView, "TxtScore", glm::vec3(0.0f), 110.0f);
    score.m_currentPlayerScore->color = Style::kGold;
    score.m_currentPlayerScore->outlineWidth = 8.0f;

    GameObject* combo = Hidden(Empty(canvas, "Combo", {330.0f, 460.0f, 0.0f}));
    score.m_parentCombo = combo;
    score.m_txtCountCombo = Label(combo, "TxtCombo", glm::vec3(0.0f), 96.0f);
    score.m_txtCountCombo->outlineWidth = 7.0f;
    score.m_imgComboName = Picture(combo, "ImgComboName", {0.0f, 100.0f, 0.0f}, "", {320, 90});
    score.m_imgComboName->color = Style::kPurple;
    score.m_imgComboName->cornerRadius = 45.0f;
    Label(&score.m_imgComboName->gameObject(), "Txt", glm::vec3(0.0f), 52.0f)->text = "COMBO!";
    score.m_arrayComboNames = {"combo_good", "combo_great", "combo_awesome", "combo_rich"};
    score.m_effectCombo = Empty(combo, "FxCombo")->AddComponent<engine::ParticleEffect>();

    GameObject* replay = Hidden(Empty(canvas, "BtnReplay", {-440.0f, 860.0f, 0.0f}));
    auto* icon = Picture(replay, "Icon", glm::vec3(0.0f), "icon_replay", {120, 120});
    icon->color = Style::kPurple;
    icon->cornerRadius = 60.0f;
    Label(replay, "Txt", glm::vec3(0.0f), 72.0f)->text = "\u21bb";

    GameObject* tapToPlay = Empty(canvas, "TapToPlay", {0.0f, -620.0f, 0.0f});
    Quiet(Style::Panel(*tapToPlay, {560.0f, 130.0f}, Style::kPurpleDark, 65.0f));
    Label(tapToPlay, "Txt", glm::vec3(0.0f), 60.0f)->text = "Drag to run";
    score.m_objectDisableToPlay.emplace_back(tapToPlay);

    GameObject* bar = Hidden(Empty(canvas, "SlideBar", {0.0f, 700.0f, 0.0f}));
    auto* slide = bar->AddComponent<SlideItemController>();
    slide->m_posStartAndEnd = {Empty(bar, "End", {400.0f, 0.0f, 0.0f}),
                               Empty(bar, "Start", {-400.0f, 0.0f, 0.0f})};
    Quiet(Style::PanelChild(bar, "Track", glm::vec3(0.0f), {840.0f, 64.0f}, Style::kPurpleDark,
                            32.0f));
    auto* fill = Picture(bar, "Fill", glm::vec3(0.0f), "bar_fill", {800, 40});
    fill->color = Style::kGold;
    fill->cornerRadius = 20.0f;
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    slide->m_imgSlideFull = fill;
    slide->m_slideBarPos = Empty(bar, "Marker", {-400.0f, 0.0f, 0.0f});
    Quiet(Style::Panel(*slide->m_slideBarPos.Get(), {56.0f, 80.0f}, Style::kWhite, 28.0f));
    slide->m_currentPos = Empty(canvas, "CoinSpawn");
    slide->m_mainCanvas = canvas;
    slide->m_mainCamera = camera;
    slide->m_playerPosition = player;
    for (int i = 0; i < 3; ++i) {
        const float x = -400.0f + 800.0f * static_cast<float>(i + 1) / 3.0f;
        auto* milestone = Picture(bar, "Icon" + std::to_string(i), {x, 80.0f, 0.0f}, "", {90, 90});
        milestone->color = Style::kGreen;
        milestone->cornerRadius = 45.0f;
        slide->m_arrayIcon.emplace_back(milestone);
        slide->m_arrayItemEnable.push_back("milestone_on_" + std::to_string(i));
        slide->m_arrayItemDisable.push_back("milestone_off_" + std::to_string(i));
    }
    slide->m_effectEatMoney = Empty(bar, "FxEatMoney")->AddComponent<engine::ParticleEffect>();
    score.m_slideItemController = slide;
    score.m_objectEnableToPlay.emplace_back(bar);

    AddMoneyChanges(canvas, camera, player);
    AddFirstTimeHints(canvas, player);
    AddWealthBar(canvas, score);
}

// A hit's feedback on the runner, its full-screen flash on a canvas of its own above the HUD
// and under the popups.
HitFeedback* BuildHitFeedback(GameObject* root, GameObject* player, CameraFolow* follow) {
    GameObject* canvas = Empty(root, "CanvasHitFlash");
    UIStyle::MakeCanvas(*canvas, 5);
    // Larger than any screen the reference canvas is fitted to.
    auto* flash = Picture(canvas, "Flash", glm::vec3(0.0f), "", {4000, 4000});
    flash->color = {0.9f, 0.05f, 0.05f, 0.0f};
    auto* feedback = player->AddComponent<HitFeedback>();
    feedback->m_flash = flash;
    feedback->m_camera = follow;
    return feedback;
}

}  // namespace

RunnerScene BuildRunner(GameObject* root, GameObject* road) {
    RunnerScene scene;
    GameObject* player = GameObject::Create("Player", root);
    player->SetTag(std::string(GildrunConfig::TagPlayer));
    scene.player = player;
    auto* collider = player->AddComponent<engine::BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetSize(kRunnerSize);
    collider->SetCenter({0.0f, kRunnerSize.y * 0.5f, 0.0f});
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);

    GameObject* figure = Empty(player, "Body");
    // A soft disc on the road that fades as the runner is thrown up.
    GameObject* shadow = Empty(player, "Shadow", {0.0f, 0.01f, 0.0f});
    auto* blob = shadow->AddComponent<engine::BlobShadow>();
    blob->radius = SceneLooks::kRunnerShadowRadius;
    blob->opacity = SceneLooks::kShadowOpacity;
    blob->restHeight = 0.01f;

    // Components in this order: the score manager resets the score before anything adds to it,
    // and it hears each score post before the stack that follows it.
    auto* score = player->AddComponent<PlayerScoreManager>();
    auto* money = player->AddComponent<PlayerMoneyCollectController>();
    auto* state = player->AddComponent<PlayerStateController>();
    auto* looks = player->AddComponent<PlayerAnimationController>();
    auto* swing = player->AddComponent<PlayerSwingController>();
    auto* movement = player->AddComponent<PlayerMovement>();
    auto* manager = player->AddComponent<PlayerManager>();
    auto* controller = player->AddComponent<PlayerController>();
    auto* springs = player->AddComponent<SpringsController>();
    scene.controller = controller;
    scene.score = score;
    scene.swing = swing;
    scene.money = money;

    // Looks: the classic character, the new character and the newer gameplay's ten.
    GameObject* looksClassic = Empty(figure, "LooksClassic");
    GameObject* looksNew = Empty(figure, "LooksNew");
    std::vector<Handle<GameObject>> modelHands;
    looks->m_animPlayer =
        Looks(looksClassic, kClassicLooks, ClassicOutfit, manager->m_listParent, nullptr);
    looks->m_animNewPlayer =
        Looks(looksNew, kClassicLooks, NewCharacterOutfit, manager->m_listParentNew, nullptr);
    looks->m_animPlayerVer2 =
        Looks(Empty(figure, "LooksVer2"), kVersion2Looks, SceneLooks::GateOutfit,
              manager->m_listParentWingVer2, &looks->m_arrayPositonCollectCoin, &modelHands);
    looks->m_fxPlayerDirty = Hidden(Empty(figure, "FxDirty", {0.0f, 0.3f, 0.0f}));
    looks->m_fxPlayerBroke = Hidden(Empty(figure, "FxBroke", {0.0f, 2.0f, 0.0f}));
    looks->m_fxPlayerWeathly = Hidden(Empty(figure, "FxWealthy", {0.0f, 2.0f, 0.0f}));
    auto* change = Empty(figure, "FxChangeState")->AddComponent<engine::ParticleEffect>();
    change->kind = "change_skin";
    state->m_fxChangePlayerState = change;
    auto* sparkle = Empty(figure, "FxWealthySparkle")->AddComponent<engine::ParticleEffect>();
    sparkle->kind = "wealthy_sparkle";
    sparkle->loop = true;
    state->m_fxWealthy = sparkle;

    // The stack's grid spacing is in piece units; scaled down it fits on the runner's back.
    GameObject* holder = Empty(figure, "MoneyHolder", {0.0f, 1.0f, -0.45f});
    holder->transform().SetLocalScale(glm::vec3(kMoneyStackScale));
    money->m_parent = holder;

    swing->m_zipLinePos = Empty(player, "ZipLinePos", kZipLine);
    swing->m_objectPlayer = figure;
    swing->m_parentRoad = road;
    swing->m_effectSwing = Hidden(Empty(figure, "FxSwing"));
    swing->m_playerShadow = shadow;

    springs->m_objectPlayer = figure;
    springs->m_heightPlayer =
        Empty(player, "HeightPlayer", {0.0f, TrackTuning::SpringsJumpHeight, 0.0f});
    springs->m_jumpSpeed = TrackTuning::SpringsJumpSpeed;

    // The wealth bar is on the HUD (AddWealthBar), where it hides neither the road nor gates.

    manager->m_listModule = {looks, swing, score, movement};

    GameObject* cameraObject = GameObject::Create("Main Camera", root);
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition(kCameraPosition);
    cameraObject->transform().SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Taller phones than 9:16 see the road as wide as a 9:16 one does: the outer gates stay in.
    camera->minAspect = 9.0f / 16.0f;
    auto* follow = cameraObject->AddComponent<CameraFolow>();
    follow->m_targetPos = player;
    follow->m_targetFacing = Empty(root, "CameraFacing", kCameraFacing);
    scene.camera = camera;
    AddCinematic(root, cameraObject, player, looks, follow, WeaponHands(looksClassic),
                 WeaponHands(looksNew), std::move(modelHands));

    controller->m_mainCamera = camera;
    controller->m_playerCollider = collider;
    controller->m_cameraFolow = follow;
    controller->m_playerManager = manager;

    BuildHud(root, *score, camera, player);
    // The grace after a continue shows on the body; the shadow stays.
    player->AddComponent<GraceBlink>()->m_body = figure;
    scene.hitFeedback = BuildHitFeedback(root, player, follow);
    return scene;
}

}  // namespace Harbix::Gildrun
