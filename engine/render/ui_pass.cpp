/*
 * Draws a UI draw list with one shader program and one unit quad. The constructor uploads the quad
 * and looks up the uniforms; Draw then sets the blend and depth state once and goes through the
 * items in list order, so later ones land on top. For each item it sets the scissor and the turn,
 * after which DrawImage or DrawText sets the rectangle, colours and mode and draws the quad's four
 * vertices.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/render_shaders.h"

namespace engine {
namespace {

int ShaderFillMethod(ui::FillMethod method) {
    switch (method) {
        case ui::FillMethod::None:
            return 0;
        case ui::FillMethod::Horizontal:
            return 1;
        case ui::FillMethod::Vertical:
            return 2;
        case ui::FillMethod::Radial:
            return 3;
    }
    return 0;
}

}  // namespace

UiPass::UiPass(TextTextureCache& texts)
    : m_texts(texts), m_program("ui", shaders::kUiVertex, shaders::kUiFragment) {
    m_u = {m_program.Uniform("uRect"),       m_program.Uniform("uUvRect"),
           m_program.Uniform("uScreen"),     m_program.Uniform("uTexture"),
           m_program.Uniform("uColor"),      m_program.Uniform("uOutlineColor"),
           m_program.Uniform("uMode"),       m_program.Uniform("uRadius"),
           m_program.Uniform("uFillMethod"), m_program.Uniform("uFillAmount"),
           m_program.Uniform("uTurn")};
    // The order is bottom left, bottom right, top left, top right, which a triangle strip needs to
    // form a full square from four vertices.
    const std::array<float, 8> corners{0, 0, 1, 0, 0, 1, 1, 1};
    m_quadArray = GlName(GlName::Kind::VertexArray);
    m_quadBuffer = GlName(GlName::Kind::Buffer);
    glBindVertexArray(m_quadArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

void UiPass::SetClip(const ui::DrawItem& item, glm::ivec2 drawableSize) {
    if (item.clip.z < 0.0f) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The scissor shares the UI's bottom-left origin.
    const int x0 = std::clamp(static_cast<int>(std::floor(item.clip.x)), 0, drawableSize.x);
    const int y0 = std::clamp(static_cast<int>(std::floor(item.clip.y)), 0, drawableSize.y);
    // The low edges round down and the high edges round up, so a partly covered pixel stays
    // visible: x 10.4 with width 5.2 gives 10 to 16. Clamping from x0 keeps the width from going
    // negative, which glScissor rejects: x -50 with width 20 gives 0 to 0, which hides the item.
    const int x1 =
        std::clamp(static_cast<int>(std::ceil(item.clip.x + item.clip.z)), x0, drawableSize.x);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(item.clip.y + item.clip.w)), y0, drawableSize.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
}

void UiPass::DrawImage(const ui::DrawItem& item) {
    if (item.rect.z <= 0.0f || item.rect.w <= 0.0f || item.color.a <= 0.0f) return;
    if (item.fillMethod != ui::FillMethod::None && item.fillAmount <= 0.0f) return;
    glUniform4fv(m_u.rect, 1, glm::value_ptr(item.rect));
    glUniform4fv(m_u.color, 1, glm::value_ptr(item.color));
    glUniform1i(m_u.mode, 0);
    glUniform1f(m_u.radius, std::max(item.cornerRadius, 0.0f));
    glUniform1i(m_u.fillMethod, ShaderFillMethod(item.fillMethod));
    glUniform1f(m_u.fillAmount, std::clamp(item.fillAmount, 0.0f, 1.0f));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiPass::DrawText(const ui::DrawItem& item) {
    if (item.text.empty() || item.fontSize < 1.0f) return;
    // A clear fill alone does not skip the text, since its outline may still show.
    if (item.color.a <= 0.0f && (item.outlineWidth <= 0.0f || item.outlineColor.a <= 0.0f)) return;
    // An outline that would be invisible counts as 0, so texts that differ only in its width share
    // one cached texture.
    const int outline =
        item.outlineColor.a > 0.0f ? static_cast<int>(std::lround(item.outlineWidth)) : 0;
    const TextTexture texture =
        m_texts.Get(item.text, static_cast<int>(std::lround(item.fontSize)), outline);
    if (texture.texture == 0) return;
    const glm::vec2 size(texture.size);
    float x = item.rect.x;
    // A rect at x 100, 200 wide, with an 81 pixel text starts it at 100 + 59.5, rounded to 160
    // below. A text wider than its rect gets a negative offset and hangs over both sides equally;
    // it is not shrunk.
    if (item.align == ui::TextAlign::Center) x += (item.rect.z - size.x) * 0.5f;
    if (item.align == ui::TextAlign::Right) x += item.rect.z - size.x;
    const float y = item.rect.y + (item.rect.w - size.y) * 0.5f;
    // Whole pixels keep glyph edges crisp.
    const glm::vec4 rect(std::round(x), std::round(y), size.x, size.y);
    glUniform4fv(m_u.rect, 1, glm::value_ptr(rect));
    glUniform4fv(m_u.color, 1, glm::value_ptr(item.color));
    glUniform4fv(m_u.outlineColor, 1, glm::value_ptr(item.outlineColor));
    glUniform1i(m_u.mode, 1);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiPass::Draw(const ui::DrawList& list, glm::ivec2 drawableSize) {
    if (!m_program.Valid() || list.Items().empty()) return;
    glUseProgram(m_program.Id());
    // None of this state is put back at the end except the scissor test and the vertex array, so
    // whatever draws next has to set the depth, cull and blend state it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source colour is added unscaled, so the fragment shader's output has to be already
    // multiplied by its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(m_u.texture, 0);
    glUniform2f(m_u.screen, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    // Text rows are stored from the top; the quad's corners run from the bottom.
    glUniform4f(m_u.uvRect, 0.0f, 1.0f, 1.0f, -1.0f);
    glBindVertexArray(m_quadArray.Id());
    for (const ui::DrawItem& item : list.Items()) {
        SetClip(item, drawableSize);
        glUniform3f(m_u.turn, item.pivot.x, item.pivot.y, item.angle);
        if (item.kind == ui::DrawItem::Kind::Image) {
            DrawImage(item);
        } else {
            DrawText(item);
        }
    }
    // The last item may have left its clip on, which would also cut off later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
