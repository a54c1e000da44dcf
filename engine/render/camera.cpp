/*
 * Maps points between screen pixels and the world, and builds the view and projection matrices.
 * Both mappings and the projection take their extent from HalfHeight, the tangent of half the
 * vertical view after any widening for narrow screens, and get the width by multiplying it by the
 * aspect. A change to one of them has to be matched in the others, or touches and drawn objects
 * drift apart.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/device_info.h"

namespace engine {
namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

}  // namespace

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    std::vector<Camera*> cameras;
    world->FindObjectsOfType(cameras);
    // With several matching cameras, the order in which FindObjectsOfType fills the list decides
    // which one wins.
    for (Camera* camera : cameras) {
        if (camera->IsActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

glm::vec2 Camera::ScreenSize() {
    return {static_cast<float>(DeviceInfo::ScreenWidth()),
            static_cast<float>(DeviceInfo::ScreenHeight())};
}

float Camera::Aspect(glm::vec2 screenSize) const {
    return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}

float Camera::HalfHeight(glm::vec2 screenSize) const {
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = Aspect(screenSize);
    if (minAspect > 0.0f && aspect > 0.0f && aspect < minAspect) {
        // Half the width is this result times aspect, so dividing by aspect pins the width. With
        // fieldOfView 90 (tangent 1), minAspect 0.5625 and aspect 0.45, the result is 1.25 and the
        // half width 1.25 * 0.45 = 0.5625, as on a 0.5625 screen.
        return halfHeight * minAspect / aspect;
    }
    return halfHeight;
}

float Camera::VerticalFieldOfView(glm::vec2 screenSize) const {
    return glm::degrees(2.0f * std::atan(HalfHeight(screenSize)));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ScreenToWorldPoint(screen, ScreenSize());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
    const float halfHeight = HalfHeight(screenSize);
    const float halfWidth = halfHeight * Aspect(screenSize);
    // Pixels become -1 to 1 across the screen: x 810 of 1080 gives 0.5. A screen without size maps
    // to the centre.
    const float ndcX = screenSize.x > 0.0f ? 2.0f * screen.x / screenSize.x - 1.0f : 0.0f;
    const float ndcY = screenSize.y > 0.0f ? 2.0f * screen.y / screenSize.y - 1.0f : 0.0f;
    // screen.z is depth along the forward axis, not the length of the ray, so the sideways offsets
    // grow with it; at depth 0 every pixel gives the camera's own position.
    const glm::vec3 local(ndcX * halfWidth * screen.z, ndcY * halfHeight * screen.z, screen.z);
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, ScreenSize());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const float halfHeight = HalfHeight(screenSize);
    const float halfWidth = halfHeight * Aspect(screenSize);
    // A point in the camera's plane has no projection; put it at the centre.
    if (std::fabs(local.z) < 1e-6f) return {screenSize.x * 0.5f, screenSize.y * 0.5f, local.z};
    // Behind the camera local.z is negative, which mirrors x and y through the centre; such a
    // point can still land within the screen, so check the sign of z.
    const float ndcX = local.x / (local.z * halfWidth);
    const float ndcY = local.y / (local.z * halfHeight);
    return {(ndcX + 1.0f) * 0.5f * screenSize.x, (ndcY + 1.0f) * 0.5f * screenSize.y, local.z};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.Position();
    // Left-handed, so forward is +z; the projection has to stay left-handed too.
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 screenSize) const {
    // HalfHeight is a tangent, hence the atan back to an angle. The NO variant gives depths from
    // -1 to 1, OpenGL's clip range.
    glm::mat4 projection = glm::perspectiveLH_NO(2.0f * std::atan(HalfHeight(screenSize)),
                                                 Aspect(screenSize), nearClipPlane, farClipPlane);
    // Scaling x and y after the projection zooms about the picture's centre.
    if (std::isfinite(drawZoom) && drawZoom > 0.0f) {
        // glm indexes columns, so scaling x and y in all four scales clip x and y while w stays as
        // it was: at zoom 2 a point at 0.25 moves to 0.5.
        projection[0] *= glm::vec4(drawZoom, drawZoom, 1.0f, 1.0f);
        projection[1] *= glm::vec4(drawZoom, drawZoom, 1.0f, 1.0f);
        projection[2] *= glm::vec4(drawZoom, drawZoom, 1.0f, 1.0f);
        projection[3] *= glm::vec4(drawZoom, drawZoom, 1.0f, 1.0f);
    }
    return projection;
}

}  // namespace engine
