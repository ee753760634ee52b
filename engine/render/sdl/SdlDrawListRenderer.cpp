/*
 * Draws frame passes through an SDL renderer, keeping one SDL texture per engine texture in a
 * cache keyed by id. Submit sends render-texture passes to SubmitWhole, and screen passes whose
 * pixels last between frames to SubmitRepaint, which follows the RepaintPlan piece by piece. When
 * the screen is a memory surface, two queues feed the same pixels: SDL's own and a BandedDraw of
 * triangles and tile copies. Before either side touches the surface, the other's pending work is
 * flushed, so pieces land in list order. EndFrame advances the frame count by which unused cache
 * entries are dropped.
 */
#include "engine/render/sdl/SdlDrawListRenderer.h"

#include <SDL2/SDL.h>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/sdl/SoftwareTriangle.h"

namespace engine {

// The draw calls reinterpret the list's vertex array as SDL_Vertex, so size and field offsets must
// agree; a changed DrawVertex layout stops the build here instead of drawing garbage.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "DrawVertex colour offset");
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord), "DrawVertex texture offset");

namespace {
// Frames an entry may go unused before EndFrame drops it: about ten seconds at 60 frames a second.
constexpr std::uint64_t kKeepFrames = 600;
}

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// SDL textures belong to their renderer, so this object must be destroyed before the SDL_Renderer
// it was given.
SdlDrawListRenderer::~SdlDrawListRenderer() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    for (auto& [id, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Returns the SDL target texture for a render texture, making it on first use and again when the
// size changes, which loses what was drawn in it. The result is null for a zero size or when SDL
// fails; the entry then stays without a texture, so the next call tries again.
SDL_Texture* SdlDrawListRenderer::TargetFor(const RenderTexture& rt) {
    Entry& e = cache_[rt.id()];
    e.lastUsed = frame_;
    if (e.texture && (e.width != rt.width() || e.height != rt.height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture && rt.width() > 0 && rt.height() > 0) {
        e.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
        if (!e.texture) {
            Log::Error(std::string("render texture could not be made: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = rt.width();
        e.height = rt.height();
    }
    return e.texture;
}

// Gives the SDL texture for either kind of engine texture. A memory texture is uploaded when its
// revision differs from the one last uploaded; an unchanged one costs a cache lookup. Null means
// an unknown kind, an empty picture or a failed creation.
SDL_Texture* SdlDrawListRenderer::Resolve(const Texture& texture) {
    if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture)) return TargetFor(*rt);
    const auto* t2d = dynamic_cast<const Texture2D*>(&texture);
    if (!t2d || t2d->width() == 0 || t2d->height() == 0) return nullptr;
    Entry& e = cache_[texture.id()];
    e.lastUsed = frame_;
    if (e.texture && e.revision == texture.revision()) return e.texture;
    // An SDL texture cannot be resized, so a new size needs a new one; with the same size, only
    // the pixels are replaced below.
    if (e.texture && (e.width != t2d->width() || e.height != t2d->height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t2d->width(), t2d->height());
        if (!e.texture) {
            Log::Error(std::string("texture could not be made: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture,
                                t2d->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        e.width = t2d->width();
        e.height = t2d->height();
    }
    // Memory textures keep the bottom row first; SDL wants the top row first.
    const int w = t2d->width(), h = t2d->height();
    std::vector<Color32> rows(static_cast<std::size_t>(w) * h);
    const auto& px = t2d->pixels();
    // Row y is taken from row h - 1 - y: with h = 4, output row 0 comes from memory row 3 and
    // output row 3 from memory row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(&px[static_cast<std::size_t>(h - 1 - y) * w], w, &rows[static_cast<std::size_t>(y) * w]);
    SDL_UpdateTexture(e.texture, nullptr, rows.data(), w * 4);
    // Recorded after the upload, so a creation that failed above leaves the old revision and is
    // tried again at the next use.
    e.revision = texture.revision();
    return e.texture;
}

void SdlDrawListRenderer::Submit(const DrawPass& pass, SDL_Texture* screenTarget) {
    SDL_Texture* target = pass.target ? TargetFor(*pass.target) : screenTarget;
    // A null target means the renderer's default one to SDL, so going on after a failed creation
    // would draw this pass over the screen.
    if (pass.target && !target) return;
    SDL_SetRenderTarget(renderer_, target);
    // Reusing the last frame's pixels needs a screen that keeps them: a target texture or the
    // memory surface. Otherwise the screen is drawn whole, as a window's back buffer need not
    // survive presenting.
    if (!pass.target && (target || screenSurface_)) {
        // The plan's tile hashes describe the pixels of one particular target; on another one they
        // would mark tiles unchanged that were never drawn there.
        if (target != planTarget_) plan_.Forget();
        planTarget_ = target;
        SubmitRepaint(pass, target);
    } else {
        SubmitWhole(pass, target);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The batch's texture as SDL has it; skip when the batch cannot be drawn (as drawing it whole
// would skip it).
SDL_Texture* SdlDrawListRenderer::TextureFor(const DrawBatch& b, SDL_Texture* target, bool& skip) {
    // A null texture with skip false is an untextured batch, drawn in its vertex colours; a null
    // texture with skip true is one that could not be resolved.
    SDL_Texture* tex = b.texture ? Resolve(*b.texture) : nullptr;
    // A texture cannot be drawn into itself: such a batch is skipped.
    skip = (b.texture && !tex) || (tex && tex == target);
    return tex;
}

void SdlDrawListRenderer::SubmitWhole(const DrawPass& pass, SDL_Texture* target) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color32 clear(pass.list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(pass.list.vertices().data());
    const int vertexCount = static_cast<int>(pass.list.vertices().size());
    const int* indices = pass.list.indices().data();
    for (const DrawBatch& b : pass.list.batches()) {
        if (b.indexCount == 0) continue;
        if (b.clip) {
            // The position is truncated and the size rounded to the nearest pixel: a width of 10.6
            // gives 11, while 0.4 gives 0 and the batch is left out. SubmitRepaint converts an
            // unclippable piece's clip in the same way, so both paths cut at the same pixels.
            const SDL_Rect r{static_cast<int>(b.clip->x), static_cast<int>(b.clip->y),
                             static_cast<int>(b.clip->width + 0.5f), static_cast<int>(b.clip->height + 0.5f)};
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        bool skip = false;
        SDL_Texture* tex = TextureFor(b, target, skip);
        if (skip) continue;
        SDL_RenderGeometry(renderer_, tex, vertices, vertexCount, indices + b.firstIndex, b.indexCount);
    }
}

void SdlDrawListRenderer::SubmitRepaint(const DrawPass& pass, SDL_Texture* target) {
    // Pixels written directly go to the surface itself, so SDL's queue is run before them.
    const bool inMemory = screenSurface_ && !target;
    plan_.Plan(pass.list, pass.width, pass.height, !shortcuts, inMemory);
    if (!shortcuts) {
        SubmitWhole(pass, target);
        return;
    }
    const Color32 clear(pass.list.clearColor);
    if (plan_.repaintingAll()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    } else {
        // Clearing is writing the colour as it is, which a fill without blending does.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        for (const RepaintPlan::Clip& c : plan_.RepaintArea()) {
            const SDL_Rect r{c.x, c.y, c.w, c.h};
            SDL_RenderSetClipRect(renderer_, &r);
            SDL_RenderFillRect(renderer_, &r);
        }
        // Untextured geometry is blended by the renderer's draw mode, so blending must be back on
        // before see-through pieces are drawn; DrawOwn checks for it too.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (inMemory) {
        // The background has the surface's pitch and height, so a tile lies at the same byte
        // offset in both.
        background_.resize(static_cast<std::size_t>(screenSurface_->pitch) *
                           static_cast<std::size_t>(screenSurface_->h));
        if (const auto restore = plan_.RestoreArea(); !restore.empty()) CopyTiles(restore, false);
    }
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(pass.list.vertices().data());
    const int vertexCount = static_cast<int>(pass.list.vertices().size());
    const int* indices = pass.list.indices().data();
    // Pieces of one batch follow each other, so its texture is resolved once and reused until the
    // batch changes.
    const DrawBatch* resolvedFor = nullptr;
    SDL_Texture* tex = nullptr;
    bool skip = false;
    const Texture2D* picture = nullptr;
    const auto& captures = plan_.captures();
    auto capture = captures.begin();
    // Copies aside the tiles whose unchanged pieces end before this one.
    auto keepBackgroundsBefore = [&](std::size_t piece) {
        // Relies on captures being ordered by beforePiece. With captures before pieces 0, 3, 3 and
        // 7, the call for piece 3 takes both 3s in one go and leaves 7 for later.
        auto end = capture;
        while (end != captures.end() && end->beforePiece <= piece) ++end;
        if (end == capture) return;
        std::vector<RepaintPlan::Clip> tiles;
        for (; capture != end; ++capture) tiles.push_back(plan_.TileRect(capture->tileX, capture->tileY));
        CopyTiles(tiles, true);
    };
    const auto& pieces = plan_.pieces();
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const RepaintPlan::Piece& p = pieces[index];
        // Comes before the checks that skip a piece, since a capture may be due at a piece that is
        // itself not drawn.
        keepBackgroundsBefore(index);
        if (p.clippable) {
            plan_.ClipsFor(p, pass.list, clips_);
            if (clips_.empty()) continue;
        } else if (!plan_.Touches(p)) {
            continue;
        }
        if (p.batch != resolvedFor) {
            tex = TextureFor(*p.batch, target, skip);
            resolvedFor = p.batch;
            // Stays null for a render texture, whose pixels exist only in SDL's copy; such pieces
            // are left to SDL.
            picture = inMemory && tex ? dynamic_cast<const Texture2D*>(p.batch->texture.get()) : nullptr;
        }
        if (skip) continue;
        // Lone triangles and pairs are rasterised directly when they have a memory picture or no
        // texture. Filled rectangles are left to SDL, and so is whatever DrawOwn declines, which
        // then falls through to the code below.
        if ((picture || (inMemory && !tex && !p.fillsRect)) && (p.triangle || p.pair) &&
            DrawOwn(p, pass.list, picture))
            continue;
        if (inMemory) DrawQueued();  // SDL draws the rest over them
        if (!p.clippable) {
            // An unclippable piece is drawn in three steps: save the pixels it may spoil outside
            // the repainted area, draw it whole under its batch's own clip, then put the saved
            // pixels back.
            plan_.KeptPartsOf(p, kept_);
            if (inMemory) {
                if (!kept_.empty()) KeepInMemory(true);
            } else if (!kept_.empty() && !Keep(target, pass.width, pass.height, true)) {
                // Without a saved copy, drawing would overwrite kept pixels that nothing could
                // restore, so the piece is left out.
                continue;
            }
            if (p.batch->clip) {
                const auto& c = *p.batch->clip;
                const SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width + 0.5f),
                                 static_cast<int>(c.height + 0.5f)};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            SDL_RenderGeometry(renderer_, tex, vertices, vertexCount, indices + p.firstIndex, p.indexCount);
            if (!kept_.empty()) {
                if (inMemory)
                    KeepInMemory(false);
                else
                    Keep(target, pass.width, pass.height, false);
            }
            continue;
        }
        if (p.opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (p.fillsRect) {
            // Such a rectangle has one colour throughout, so its first vertex stands for all
            // corners.
            const DrawVertex& v = pass.list.vertices()[static_cast<std::size_t>(indices[p.firstIndex])];
            SDL_SetRenderDrawColor(renderer_, v.r, v.g, v.b, v.a);
        }
        const SDL_FRect rect{p.rectX, p.rectY, p.rectW, p.rectH};
        // The full shape is submitted for each clip and SDL cuts it, so the geometry, and with it
        // each pixel's value, does not depend on how the tiles divide it.
        for (const RepaintPlan::Clip& c : clips_) {
            const SDL_Rect r{c.x, c.y, c.w, c.h};
            SDL_RenderSetClipRect(renderer_, &r);
            if (p.fillsRect)
                SDL_RenderFillRectF(renderer_, &rect);
            else
                SDL_RenderGeometry(renderer_, tex, vertices, vertexCount, indices + p.firstIndex, p.indexCount);
        }
        if (p.opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // Captures placed at the piece count belong to tiles unchanged through their last piece; the
    // loop never reaches that position.
    keepBackgroundsBefore(pieces.size());
    // Queued copies and triangles refer to the surface and the background buffer, so they are run
    // before this pass returns and the next frame resizes anything.
    if (inMemory) DrawQueued();
}

// Draws a piece's textured (or untextured, one colour) triangles into the screen surface as SDL
// would, through the piece's clips; false (nothing drawn) when SDL is to draw them.
bool SdlDrawListRenderer::DrawOwn(const RepaintPlan::Piece& p, const DrawList& list, const Texture2D* picture) {
    // Expects one or two triangles (3 or 6 indices), as the array below holds two, and clips_
    // still filled for this very piece.
    const int* at = list.indices().data() + p.firstIndex;
    const auto& v = list.vertices();
    const int count = p.indexCount / 3;
    // A see-through colour is drawn here only as SDL blends it.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (!picture && !p.opaque && (SDL_GetRenderDrawBlendMode(renderer_, &mode) != 0 || mode != SDL_BLENDMODE_BLEND))
        return false;
    SoftwareTriangle triangles[2];
    // Both triangles are prepared before either is queued. If the second is refused, nothing has
    // been drawn and SDL can take the whole piece without blending the first one twice.
    for (int t = 0; t < count; ++t) {
        const DrawVertex &a = v[static_cast<std::size_t>(at[3 * t])], &b = v[static_cast<std::size_t>(at[3 * t + 1])],
                         &c = v[static_cast<std::size_t>(at[3 * t + 2])];
        if (!(picture    ? triangles[t].Prepare(*picture, a, b, c, &SpansOf(*picture))
              : p.opaque ? triangles[t].PrepareOpaque(a, b, c)
                         : triangles[t].PrepareBlended(a, b, c)))
            return false;
    }
    // What SDL was given goes first; the triangles are drawn with those queued after them,
    // before SDL touches the surface again.
    SDL_RenderFlush(renderer_);
    BandedDraw& queue = Queue();
    // Within each clip the triangles are queued in index order, so where they meet the later one
    // goes over the earlier, as SDL would draw them.
    for (const RepaintPlan::Clip& c : clips_)
        for (int t = 0; t < count; ++t) queue.Add(triangles[t], {c.x, c.y, c.w, c.h});
    return true;
}

// Made on first use, so a renderer that never draws into a memory surface does not create one.
BandedDraw& SdlDrawListRenderer::Queue() {
    if (!queued_) queued_ = std::make_unique<BandedDraw>(BandedDraw::HelpersHere());
    return *queued_;
}

void SdlDrawListRenderer::DrawQueued() {
    if (!queued_ || queued_->empty() || !screenSurface_) return;
    queued_->Run({static_cast<std::uint8_t*>(screenSurface_->pixels), screenSurface_->pitch, screenSurface_->w,
                  screenSurface_->h});
}

// The texels' spans of a picture, found again when its pixels change.
const TexelSpans& SdlDrawListRenderer::SpansOf(const Texture2D& picture) {
    // The returned reference points into the cache entry, which unordered_map leaves in place
    // while other entries are added; it ends when EndFrame erases the entry.
    Entry& e = cache_[picture.id()];
    if (e.spansRevision != picture.revision()) {
        e.spans = TexelSpans::Of(picture);
        e.spansRevision = picture.revision();
    }
    return e.spans;
}

// Copies the kept parts of the screen aside (save) or back (restore), as they are.
bool SdlDrawListRenderer::Keep(SDL_Texture* screen, int width, int height, bool save) {
    // The scratch texture is as large as the screen, so one rectangle serves as both source and
    // destination. A failed creation leaves it null, and the next call tries again.
    if (!scratch_ || scratchWidth_ != width || scratchHeight_ != height) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        scratchWidth_ = width;
        scratchHeight_ = height;
        if (!scratch_) {
            Log::Error(std::string("screen copy could not be made: ") + SDL_GetError());
            return false;
        }
    }
    SDL_Texture* from = save ? screen : scratch_;
    SDL_Texture* to = save ? scratch_ : screen;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(from, &mode);
    // With blending on, see-through pixels would mix with what lies beneath instead of being
    // copied with their alpha; the former mode is put back after the copies.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, to);
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const RepaintPlan::Clip& c : kept_) {
        const SDL_Rect r{c.x, c.y, c.w, c.h};
        SDL_RenderCopy(renderer_, from, &r, &r);
    }
    SDL_SetTextureBlendMode(from, mode);
    // Leaves the screen as the target, because the caller draws the piece right after a save.
    SDL_SetRenderTarget(renderer_, screen);
    return true;
}

// The same for the screen surface, copied in memory once SDL has drawn what it was given.
void SdlDrawListRenderer::KeepInMemory(bool save) {
    DrawQueued();
    // On restore, the piece just handed to SDL may still be waiting in its queue; run later, it
    // would overwrite the pixels put back here.
    SDL_RenderFlush(renderer_);
    auto* pixels = static_cast<std::uint8_t*>(screenSurface_->pixels);
    const auto pitch = static_cast<std::size_t>(screenSurface_->pitch);
    // A restore finds the same size as its save, so this resize leaves the saved bytes alone.
    keptPixels_.resize(pitch * static_cast<std::size_t>(screenSurface_->h));
    for (const RepaintPlan::Clip& c : kept_) {
        for (int y = c.y; y < c.y + c.h; ++y) {
            // Four bytes a pixel, at the same offset in both buffers: with a pitch of 2560, x = 32
            // and y = 2 give 2 * 2560 + 32 * 4 = 5248.
            const std::size_t at = static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(c.x) * 4;
            if (save)
                std::memcpy(&keptPixels_[at], pixels + at, static_cast<std::size_t>(c.w) * 4);
            else
                std::memcpy(pixels + at, &keptPixels_[at], static_cast<std::size_t>(c.w) * 4);
        }
    }
}

// Copies tiles of the screen surface into its kept background (save) or back, in their turn
// among the triangles queued.
void SdlDrawListRenderer::CopyTiles(const std::vector<RepaintPlan::Clip>& tiles, bool save) {
    // Clears and draws already given to SDL must reach the surface before the queued copies run: a
    // save has to include them, and a restore has to land on top.
    SDL_RenderFlush(renderer_);
    BandedDraw& queue = Queue();
    auto* pixels = static_cast<std::uint8_t*>(screenSurface_->pixels);
    for (const RepaintPlan::Clip& c : tiles) {
        if (save)
            queue.AddCopy(pixels, background_.data(), {c.x, c.y, c.w, c.h});
        else
            queue.AddCopy(background_.data(), pixels, {c.x, c.y, c.w, c.h});
    }
}

// Call once a frame, after its passes. An entry last used in frame 100 survives frame 700 (a
// difference of 600) and goes at 701, taking its texel spans with it; for a render texture, what
// was drawn in it is lost too.
void SdlDrawListRenderer::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the loop steps forward by itself only when nothing
            // was removed.
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
