/*
 * Draws a list of UI items with one shared unit quad, stretched and turned by uniforms, and one
 * program per material. The constructor builds the programs and the quad and warms them up. Each
 * Draw sets the shared uniforms and blend state once, then walks the items in list order: clip
 * first, then the image or text, whose program is bound only when it differs from the last one.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>
#include <glm/vec3.hpp>

#include "engine/render/render_shaders.h"

namespace engine {
namespace {

// The straight fill's half plane for the rectangle and rounded programs.
glm::vec3 FillPlane(const ui::DrawItem& item) {
    // The result is a direction in x and y and an extent along it in pixels: a horizontal fill of
    // 0.25 on a 200 pixel wide rectangle gives (1, 0, 50).
    const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    switch (item.fillMethod) {
        case ui::FillMethod::Horizontal:
            return {1.0f, 0.0f, amount * item.rect.z};
        case ui::FillMethod::Vertical:
            return {0.0f, 1.0f, amount * item.rect.w};
        case ui::FillMethod::None:
        case ui::FillMethod::Radial:
            break;
    }
    // With no direction, position has no part in the plane, so one constant serves for an unfilled
    // rectangle.
    return {0.0f, 0.0f, 1.0f};
}

}  // namespace

UiPass::UiPass(TextTextureCache& texts) : m_texts(texts) {
    // Both joined sources are named locals because make takes plain character pointers, which must
    // stay valid until the program is built.
    const std::string rounded = std::string(shaders::kUiRoundedPrelude) + shaders::kUiRoundedMain;
    const std::string radial = std::string(shaders::kUiRoundedPrelude) + shaders::kUiRadialMain;
    const auto make = [](const char* name, const char* fragment) {
        Program p;
        p.program = GlProgram(name, shaders::kUiVertex, fragment);
        const GlProgram& g = p.program;
        p.rect = g.Uniform("uRect");
        p.uvRect = g.Uniform("uUvRect");
        p.screen = g.Uniform("uScreen");
        p.turn = g.Uniform("uTurn");
        p.color = g.Uniform("uColor");
        p.outlineColor = g.Uniform("uOutlineColor");
        p.texture = g.Sampler("uTexture", 0);
        p.radius = g.Uniform("uRadius");
        p.fill = g.Uniform("uFill");
        p.fillAmount = g.Uniform("uFillAmount");
        return p;
    };
    m_programs[static_cast<std::size_t>(Material::Rect)] =
        make("ui rectangle", shaders::kUiRectFragment);
    m_programs[static_cast<std::size_t>(Material::Rounded)] = make("ui rounded", rounded.c_str());
    m_programs[static_cast<std::size_t>(Material::Radial)] = make("ui radial", radial.c_str());
    m_programs[static_cast<std::size_t>(Material::Text)] =
        make("ui text", shaders::kUiTextFragment);
    glUseProgram(0);

    // Strip order: bottom left, bottom right, top left, top right, so four vertices make the two
    // triangles.
    const std::array<float, 8> corners{0, 0, 1, 0, 0, 1, 1, 1};
    m_quadArray = GlName(GlName::Kind::VertexArray);
    m_quadBuffer = GlName(GlName::Kind::Buffer);
    glBindVertexArray(m_quadArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so drawing later needs only the
    // vertex array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    WarmUp();
}

void UiPass::WarmUp() {
    // One invalid program skips the whole warm-up, just as it makes Draw return early.
    for (const Program& p : m_programs) {
        if (!p.program.Valid()) return;
    }
    // Text textures are seldom a power of two wide, which the rasteriser's code depends on.
    GlName texture(GlName::Kind::Texture);
    const std::array<std::uint8_t, 3 * 3 * 4> blank{};
    SetRgbaTexture(texture.Id(), 3, 3, blank.data());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The same blend function as in Draw; a different one here would prepare the programs for a
    // state the pass doesn't use.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_quadArray.Id());
    for (const Program& p : m_programs) {
        glUseProgram(p.program.Id());
        // A pixel left of and below the screen: clipped away unseen.
        glUniform2f(p.screen, 1.0f, 1.0f);
        glUniform4f(p.rect, -4.0f, -4.0f, 1.0f, 1.0f);
        glUniform3f(p.turn, 0.0f, 0.0f, 0.0f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

UiPass::Material UiPass::MaterialOf(const ui::DrawItem& item) {
    if (item.kind == ui::DrawItem::Kind::Text) return Material::Text;
    // Radial is tested before the corner radius, so a radial fill with square corners still gets
    // the program that takes a fill amount.
    if (item.fillMethod == ui::FillMethod::Radial) return Material::Radial;
    return item.cornerRadius > 0.0f ? Material::Rounded : Material::Rect;
}

void UiPass::Use(Material material) {
    const Program& p = m_programs[static_cast<std::size_t>(material)];
    // This compares with the last program bound through here, not with GL's own state, so code
    // that binds programs directly must leave m_current null.
    if (m_current == &p) return;
    m_current = &p;
    ++m_switches;
    glUseProgram(p.program.Id());
}

void UiPass::SetClip(const ui::DrawItem& item, glm::ivec2 drawableSize) {
    // Only a negative width turns clipping off; a width of 0 goes on to an empty scissor that
    // hides the item.
    if (item.clip.z < 0.0f) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The scissor shares the UI's bottom-left origin.
    const int x0 = std::clamp(static_cast<int>(std::floor(item.clip.x)), 0, drawableSize.x);
    const int y0 = std::clamp(static_cast<int>(std::floor(item.clip.y)), 0, drawableSize.y);
    // Edges round outward, so partly covered pixels stay: x 10.4 and width 20.2 give 10 to 31. The
    // lower bound of x0 keeps the width from going negative, which glScissor rejects; a clip
    // wholly right of the screen ends up 0 wide.
    const int x1 =
        std::clamp(static_cast<int>(std::ceil(item.clip.x + item.clip.z)), x0, drawableSize.x);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(item.clip.y + item.clip.w)), y0, drawableSize.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
}

void UiPass::DrawImage(const ui::DrawItem& item) {
    if (item.rect.z <= 0.0f || item.rect.w <= 0.0f || item.color.a <= 0.0f) return;
    // Fill amount counts only when there is a fill method; an unfilled image with amount 0 is
    // still drawn.
    if (item.fillMethod != ui::FillMethod::None && item.fillAmount <= 0.0f) return;
    const Material material = MaterialOf(item);
    Use(material);
    const Program& p = *m_current;
    glUniform3f(p.turn, item.pivot.x, item.pivot.y, item.angle);
    glUniform4fv(p.rect, 1, glm::value_ptr(item.rect));
    glUniform4fv(p.color, 1, glm::value_ptr(item.color));
    if (material != Material::Rect) glUniform1f(p.radius, std::max(item.cornerRadius, 0.0f));
    // The radial program takes the fraction itself, the other two the half plane made from it.
    if (material == Material::Radial) {
        glUniform1f(p.fillAmount, std::clamp(item.fillAmount, 0.0f, 1.0f));
    } else {
        glUniform3fv(p.fill, 1, glm::value_ptr(FillPlane(item)));
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiPass::DrawText(const ui::DrawItem& item) {
    if (item.text.empty() || item.fontSize < 1.0f) return;
    // A text with a transparent fill is still drawn when its outline shows.
    if (item.color.a <= 0.0f && (item.outlineWidth <= 0.0f || item.outlineColor.a <= 0.0f)) return;
    // An invisible outline is asked for as width 0, so the text shares its cache entry with the
    // same text without an outline.
    const int outline =
        item.outlineColor.a > 0.0f ? static_cast<int>(std::lround(item.outlineWidth)) : 0;
    // The cache is keyed by whole pixels, so sizes 31.6 and 32.3 both use the texture for 32.
    const TextTexture texture =
        m_texts.Get(item.text, static_cast<int>(std::lround(item.fontSize)), outline);
    if (texture.texture == 0) return;
    const glm::vec2 size(texture.size);
    float x = item.rect.x;
    // The texture keeps its own size and is never squeezed into the rectangle: 120 pixels centred
    // in 300 start 90 in, and a wider text sticks out equally on both sides.
    if (item.align == ui::TextAlign::Center) x += (item.rect.z - size.x) * 0.5f;
    if (item.align == ui::TextAlign::Right) x += item.rect.z - size.x;
    const float y = item.rect.y + (item.rect.w - size.y) * 0.5f;
    // Whole pixels keep glyph edges crisp.
    const glm::vec4 rect(std::round(x), std::round(y), size.x, size.y);
    Use(Material::Text);
    const Program& p = *m_current;
    glUniform3f(p.turn, item.pivot.x, item.pivot.y, item.angle);
    glUniform4fv(p.rect, 1, glm::value_ptr(rect));
    glUniform4fv(p.color, 1, glm::value_ptr(item.color));
    glUniform4fv(p.outlineColor, 1, glm::value_ptr(item.outlineColor));
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiPass::Draw(const ui::DrawList& list, glm::ivec2 drawableSize) {
    m_switches = 0;
    // Other code may have bound a program since the last frame, so the first item must bind its
    // own again.
    m_current = nullptr;
    if (list.Items().empty()) return;
    for (const Program& p : m_programs) {
        if (!p.program.Valid()) return;
    }
    // What every item of a frame shares, in each program.
    for (const Program& p : m_programs) {
        // Uniform values belong to a program, so each one is bound in turn. Going around Use keeps
        // these binds out of the switch count and leaves m_current null.
        glUseProgram(p.program.Id());
        glUniform2f(p.screen, static_cast<float>(drawableSize.x),
                    static_cast<float>(drawableSize.y));
        // Text rows are stored from the top; the quad's corners run from the bottom.
        glUniform4f(p.uvRect, 0.0f, 1.0f, 1.0f, -1.0f);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source colour is added unscaled, so the programs' output has to be premultiplied by its
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_quadArray.Id());
    // Without a depth test, list order alone decides what covers what; sorting by material to save
    // switches would change the picture.
    for (const ui::DrawItem& item : list.Items()) {
        SetClip(item, drawableSize);
        if (item.kind == ui::DrawItem::Kind::Image) {
            DrawImage(item);
        } else {
            DrawText(item);
        }
    }
    // A scissor left on would also limit the next glClear. Blending stays enabled and the last
    // program bound.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
