#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/SceneDrawBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/BandedDraw.h"
#include "engine/render/sdl/RepaintPlan.h"
#include "engine/render/sdl/SoftwareTriangle.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Draws frame passes with an SDL_Renderer (SDL_RenderGeometry per batch) and keeps the GPU
// copies of textures: memory textures are uploaded when their revision changes, render
// textures become target textures. Copies unused for a few seconds of frames are dropped.
// With shortcuts (the default) the screen pass keeps what did not change since the frame
// drawn last and draws the rest in clipped pieces (see RepaintPlan); the pixels are the same
// as those of drawing every batch whole, which is what it does without them.
class SdlDrawListRenderer {
public:
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Draws one pass into its render texture, or into screenTarget for the screen pass (the
    // renderer's own surface when that is null).
    void Submit(const DrawPass& pass, SDL_Texture* screenTarget);
    // The memory surface a software renderer draws the screen into, when the screen pass goes
    // there (no screen target): its pixels are then written directly where that is faster and
    // gives SDL's own pixels (see SoftwareTriangle), and kept parts are copied in memory.
    void SetScreenSurface(SDL_Surface* surface) {
        screenSurface_ = surface;
        plan_.Forget();
    }
    // Ends a frame: forgets copies that were not used for a while.
    void EndFrame();
    // The screen target was made anew: its pixels are not those of the frame drawn last.
    void ForgetScreen() { plan_.Forget(); }

    bool shortcuts = true;
    // Tiles of the screen drawn again in the last frame, and all of them (for measurement).
    std::size_t repaintedTiles() const { return plan_.repaintedTiles(); }
    std::size_t tileCount() const { return plan_.tileCount(); }

    std::size_t cachedTextureCount() const { return cache_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
        TexelSpans spans;  // of a memory texture's pixels at spansRevision (0: none yet)
        std::uint64_t spansRevision = 0;
    };
    const TexelSpans& SpansOf(const Texture2D& picture);
    SDL_Texture* Resolve(const Texture& texture);
    SDL_Texture* TargetFor(const RenderTexture& texture);
    void SubmitWhole(const DrawPass& pass, SDL_Texture* target);
    void SubmitRepaint(const DrawPass& pass, SDL_Texture* target);
    SDL_Texture* TextureFor(const DrawBatch& batch, SDL_Texture* target, bool& skip);
    bool Keep(SDL_Texture* screen, int width, int height, bool save);
    void KeepInMemory(bool save);
    bool DrawOwn(const RepaintPlan::Piece& piece, const DrawList& list, const Texture2D* picture);
    void CopyTiles(const std::vector<RepaintPlan::Clip>& tiles, bool save);
    // What is queued for the screen surface (triangles, tile copies), and drawing it.
    BandedDraw& Queue();
    void DrawQueued();

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> cache_;
    std::uint64_t frame_ = 0;
    RepaintPlan plan_;
    SDL_Texture* planTarget_ = nullptr;
    std::vector<RepaintPlan::Clip> clips_;
    std::vector<RepaintPlan::Clip> kept_;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    SDL_Surface* screenSurface_ = nullptr;
    std::vector<std::uint8_t> keptPixels_;  // kept parts of the screen surface, in its layout
    std::unique_ptr<BandedDraw> queued_;  // triangles for the screen surface, drawn before SDL touches it
    std::vector<std::uint8_t> background_;  // the tiles' kept backgrounds (see RepaintPlan), the same
};

}  // namespace engine
