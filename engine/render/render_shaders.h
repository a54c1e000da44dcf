#pragma once
// The renderer's programs, one per kind of material, so that no fragment pays for what its draw
// does not need: a software rasteriser runs the fragment shader for every pixel, and a phone's
// GPU is fill-bound the same way. Every fragment leaves premultiplied alpha; blending is
// (ONE, ONE_MINUS_SRC_ALPHA) everywhere, and a zero alpha with colour adds light (glows).
// Textures hold straight alpha; text textures hold fill coverage in red and outline coverage in
// green, so one texture serves every colour and fade of the same text.

namespace engine::shaders {

// Lit meshes: colour * (ambient + diffuse of one directional light) plus a rim of light where
// the surface turns away from the eye, worked out per vertex. The low-poly meshes' flat faces
// light the same at every vertex anyway; round ones shade smoothly between their vertices, a few
// levels of 255 off lighting each pixel. The view depth goes to the fragment for the fog.
inline constexpr const char* kLitMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec4 uRim;  // colour, strength
out vec4 vColor;
out float vDepth;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    float diffuse = max(dot(normal, uLightDirection), 0.0);
    float light = uAmbient + (1.0 - uAmbient) * diffuse;
    vec3 toEye = normalize(uEye - (uModel * vec4(aPosition, 1.0)).xyz);
    float edge = 1.0 - max(dot(normal, toEye), 0.0);
    vec3 rim = uRim.rgb * (uRim.a * edge * edge * edge);
    vColor = vec4((uColor.rgb * light + rim) * uColor.a, uColor.a);
    vDepth = gl_Position.w;
}
)";

// The world programs that compute in their fragments do it in highp: some drivers (Mesa's
// software one among them) run mediump as 16-bit floats, converting at every step, which costs
// more than the arithmetic and overflows past 65504.
//
// Distance fog, shared by the world programs' fragments: the premultiplied colour drawn toward
// the horizon colour from uFog.x on, fully at uFog.x + 1 / uFog.y (uFog.y 0: no fog). The view
// depth is linear across a triangle, so even a long road plate fogs right.
#define ENGINE_FOG_GLSL                                            \
    "uniform vec3 uFogColor;\n"                                    \
    "uniform vec2 uFog;\n"                                         \
    "in float vDepth;\n"                                           \
    "vec4 Fogged(vec4 c) {\n"                                      \
    "    float f = clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);\n" \
    "    return vec4(mix(c.rgb, uFogColor * c.a, f), c.a);\n"      \
    "}\n"

inline constexpr const char* kLitMeshFragment =
    "#version 300 es\n"
    "precision highp float;\n" ENGINE_FOG_GLSL R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = Fogged(vColor);
}
)";

// Unlit meshes and sprites: one premultiplied colour, fogged.
inline constexpr const char* kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
out float vDepth;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vDepth = gl_Position.w;
}
)";

inline constexpr const char* kUnlitFragment =
    "#version 300 es\n"
    "precision highp float;\n" ENGINE_FOG_GLSL R"(
uniform vec4 uPremultipliedColor;
out vec4 fragColor;
void main() {
    fragColor = Fogged(uPremultipliedColor);
}
)";

#undef ENGINE_FOG_GLSL

// The sky: a quad at the far plane from just under the horizon to the top of the screen, drawn
// where no opaque draw has been; below the horizon the frame is cleared to the horizon colour.
// uSkyRays turns a screen corner into the direction it sees (the camera at the origin, about a
// unit long); the
// gradient runs from the horizon colour at the horizon to the top colour overhead, reached at
// an elevation of uSkyTop.a (its sine).
inline constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uSkyRays;
// x: 1, or 0 to put the quad at w = 0, clipped away unseen (the warm-up); y: the screen height
// (-1 to 1) of the quad's bottom edge, just under the horizon.
uniform vec2 uSkySpan;
out vec3 vRay;
void main() {
    vec2 ndc = vec2(aPosition.x * 2.0, mix(uSkySpan.y, 1.0, aPosition.y + 0.5));
    vec4 far = uSkyRays * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(ndc, 1.0, 1.0) * uSkySpan.x;
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 uSkyHorizon;
uniform vec4 uSkyTop;  // colour, elevation where it is reached
in vec3 vRay;
out vec4 fragColor;
void main() {
    float t = clamp(normalize(vRay).y / uSkyTop.a, 0.0, 1.0);
    fragColor = vec4(mix(uSkyHorizon, uSkyTop.rgb, sqrt(t)), 1.0);
}
)";

// World texts: the quad's texture coordinates.
inline constexpr const char* kWorldTextVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
}
)";

// World texts have no outline: the fill coverage in their colour.
inline constexpr const char* kWorldTextFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float fill = texture(uTexture, vUv).r * uColor.a;
    fragColor = vec4(uColor.rgb * fill, fill);
}
)";

// Particles: camera-facing quads built on the CPU, premultiplied colour per vertex.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vColor * texel.a * vec4(texel.rgb, 1.0);
}
)";

// The UI: one unit quad placed by uRect (pixels, origin bottom left) and turned by uTurn. Every
// UI program shares it.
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

// A straight fill (horizontal from the left, vertical from the bottom) is the half plane
// dot(uFill.xy, local) <= uFill.z, with a one-pixel soft edge; no fill is (0, 0, 1).

// A rectangle with square corners: the coverage of its edges, which is whole inside.
inline constexpr const char* kUiRectFragment = R"(#version 300 es
precision highp float;
uniform vec4 uRect;
uniform vec4 uColor;
uniform vec3 uFill;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    vec2 inside = min(vLocal, uRect.zw - vLocal);
    float coverage = clamp(0.5 + min(inside.x, inside.y), 0.0, 1.0);
    coverage *= clamp(uFill.z - dot(uFill.xy, vLocal) + 0.5, 0.0, 1.0);
    float a = uColor.a * coverage;
    fragColor = vec4(uColor.rgb * a, a);
}
)";

// Rounded rectangles: the start of both rounded programs, up to their own uniforms and main.
// RoundedCoverage() is the coverage of the rectangle with corners of radius uRadius (capped at
// half the shorter side), from its signed distance.
inline constexpr const char* kUiRoundedPrelude = R"(#version 300 es
precision highp float;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;
in vec2 vLocal;
out vec4 fragColor;
float RoundedCoverage() {
    vec2 half_ = uRect.zw * 0.5;
    float r = min(uRadius, min(half_.x, half_.y));
    vec2 q = abs(vLocal - half_) - (half_ - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - d, 0.0, 1.0);
}
)";

// A rounded rectangle, straight-filled.
inline constexpr const char* kUiRoundedMain = R"(
uniform vec3 uFill;
void main() {
    float coverage = RoundedCoverage();
    coverage *= clamp(uFill.z - dot(uFill.xy, vLocal) + 0.5, 0.0, 1.0);
    float a = uColor.a * coverage;
    fragColor = vec4(uColor.rgb * a, a);
}
)";

// A rounded (or square: radius 0) rectangle filled clockwise from the top by uFillAmount.
inline constexpr const char* kUiRadialMain = R"(
uniform float uFillAmount;
void main() {
    float coverage = RoundedCoverage();
    vec2 c = vLocal - uRect.zw * 0.5;
    float turn = atan(c.x, c.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    coverage *= (uFillAmount >= 1.0 || turn <= uFillAmount) ? 1.0 : 0.0;
    float a = uColor.a * coverage;
    fragColor = vec4(uColor.rgb * a, a);
}
)";

// UI text: fill over outline, each in its colour.
inline constexpr const char* kUiTextFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    float fill = texel.r * uColor.a;
    float outline = texel.g * uOutlineColor.a * (1.0 - fill);
    fragColor = vec4(uColor.rgb * fill + uOutlineColor.rgb * outline, fill + outline);
}
)";

}  // namespace engine::shaders
