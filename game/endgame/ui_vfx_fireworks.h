#pragma once
// The end-of-run fireworks: three bursts of sparks and paper confetti over the progress popup,
// opened with it by the run. It only draws: none of its pieces takes a tap, so the progress
// popup's buttons work through it, and it closes itself when the last piece has fallen. Every
// piece is made with the template; a show moves and fades them and allocates nothing.
//
// Its template (RegisterTemplate): ui_fx_phao_giay/Burst0..2/Piece0..N
#include <array>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace Harbix::Gildrun {

class UIVFXFireworks : public engine::Component {
  public:
    static constexpr std::string_view ResourcePathUIVFXPhaoHoa = "ui_fx_phao_giay";
    static constexpr int kBursts = 3;
    static constexpr int kPiecesPerBurst = 18;
    // A burst starts this long after the one before it.
    static constexpr float kBurstGap = 0.35f;
    static constexpr float kPieceLife = 1.4f;
    // From the opening to the self-close: the last burst's pieces have all gone.
    static constexpr float kDuration = kBurstGap * (kBursts - 1) + kPieceLife;

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIVFXFireworks"; }
    void OnEnable() override;
    void Update() override;

    float Elapsed() const { return m_elapsed; }

    struct Piece {
        engine::Handle<engine::ui::Image> image;
        glm::vec2 velocity{0.0f};  // canvas units per second at the burst
        glm::vec2 size{0.0f};
        glm::vec4 color{1.0f};
        float flutter = 0.0f;  // turns per second of a confetti strip; 0 for a spark
    };
    struct Burst {
        engine::Handle<engine::GameObject> object;
        std::array<Piece, kPiecesPerBurst> pieces;
    };
    std::array<Burst, kBursts> m_bursts;

  private:
    // New places and directions for every burst, drawn from the game's random source.
    void Scatter();
    void Place(Burst& burst, float age);
    void Close();

    float m_elapsed = 0.0f;
};

}  // namespace Harbix::Gildrun
