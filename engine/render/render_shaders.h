#pragma once
// The renderer's two programs. Every fragment leaves premultiplied alpha; blending is
// (ONE, ONE_MINUS_SRC_ALPHA) everywhere, and a zero alpha with colour adds light (glows).
// Textures hold straight alpha; text textures hold fill coverage in red and outline coverage in
// green, so one texture serves every colour and fade of the same text.

namespace engine::shaders {

// Meshes, sprites, world text and particles: colour * (ambient + diffuse of one directional
// light) when lit, else flat.
inline constexpr const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform vec2 uUvOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv + uUvOffset;
    vColor = aColor;
}
)";

// uMode 0: colour * vertex colour * texel; 1: text coverage; 2: premultiplied vertex colour
// (particles) * texel.
inline constexpr const char* kWorldFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform int uMode;
uniform float uLit;
uniform vec3 uLightDirection;
uniform float uAmbient;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
    float light = mix(1.0, uAmbient + (1.0 - uAmbient) * diffuse, uLit);
    if (uMode == 1) {
        float fill = texel.r * uColor.a;
        float outline = texel.g * uOutlineColor.a * (1.0 - fill);
        fragColor = vec4(uColor.rgb * fill + uOutlineColor.rgb * outline, fill + outline);
    } else if (uMode == 2) {
        fragColor = vColor * texel.a * vec4(texel.rgb, 1.0);
    } else {
        vec4 c = uColor * vColor * texel;
        fragColor = vec4(c.rgb * light * c.a, c.a);
    }
}
)";

// The UI: one unit quad placed by uRect (pixels, origin bottom left) and turned by uTurn.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec4 uUvRect;
uniform vec2 uScreen;
uniform vec3 uTurn;
out vec2 vLocal;
out vec2 vUv;
void main() {
    vLocal = aCorner * uRect.zw;
    vUv = uUvRect.xy + aCorner * uUvRect.zw;
    // uTurn: the pivot in pixels and the angle; the shape is drawn in its own unturned frame.
    vec2 d = uRect.xy + vLocal - uTurn.xy;
    float c = cos(uTurn.z);
    float s = sin(uTurn.z);
    vec2 w = uTurn.xy + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    vec2 p = w / uScreen * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// uMode 0: a rounded rectangle, partly filled (uFillMethod 0 none, 1 horizontal from the left,
// 2 vertical from the bottom, 3 radial clockwise from the top); 1: text.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec4 uRect;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform int uMode;
uniform float uRadius;
uniform int uFillMethod;
uniform float uFillAmount;
in vec2 vLocal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    if (uMode == 1) {
        vec4 texel = texture(uTexture, vUv);
        float fill = texel.r * uColor.a;
        float outline = texel.g * uOutlineColor.a * (1.0 - fill);
        fragColor = vec4(uColor.rgb * fill + uOutlineColor.rgb * outline, fill + outline);
        return;
    }
    vec2 size = uRect.zw;
    vec2 half_ = size * 0.5;
    float r = min(uRadius, min(half_.x, half_.y));
    vec2 q = abs(vLocal - half_) - (half_ - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (uFillMethod == 1) {
        coverage *= clamp(uFillAmount * size.x - vLocal.x + 0.5, 0.0, 1.0);
    } else if (uFillMethod == 2) {
        coverage *= clamp(uFillAmount * size.y - vLocal.y + 0.5, 0.0, 1.0);
    } else if (uFillMethod == 3) {
        vec2 c = vLocal - half_;
        float turn = atan(c.x, c.y) / 6.28318530718;
        if (turn < 0.0) turn += 1.0;
        coverage *= (uFillAmount >= 1.0 || turn <= uFillAmount) ? 1.0 : 0.0;
    }
    float a = uColor.a * coverage;
    fragColor = vec4(uColor.rgb * a, a);
}
)";

}  // namespace engine::shaders
