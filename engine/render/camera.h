#pragma once
// A perspective camera looking along its transform's forward (+z), up +y, right +x. Screen
// points are pixels with the origin at the bottom left and z the distance in front of the camera,
// as the input reports them; the screen is DeviceInfo's unless a size is given.
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Enlarges the drawn picture about its centre (a look such as a beat pulse); the screen and
    // world mappings, which steering uses, ignore it.
    float drawZoom = 1.0f;
    // On a screen narrower than this width-to-height ratio, the vertical view widens so the
    // picture keeps this ratio's width (a tall phone sees the whole road, with more sky). 0: the
    // vertical view is fixed on every screen.
    float minAspect = 0.0f;

    // The first active and enabled camera whose object is tagged "MainCamera"; null if none.
    // A search: for set-up, not for every frame.
    static Camera* Main();

    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
    // z of the result is the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

    float Aspect(glm::vec2 screenSize) const;
    // The vertical field of view in effect on that screen, in degrees.
    float VerticalFieldOfView(glm::vec2 screenSize) const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(glm::vec2 screenSize) const;

    std::string_view TypeName() const override { return "Camera"; }

  private:
    static glm::vec2 ScreenSize();
    // tan of half the vertical view in effect.
    float HalfHeight(glm::vec2 screenSize) const;
};

}  // namespace engine
