#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/sdl/SoftwareTriangle.h"

namespace engine {

// Software triangles queued for a memory image and drawn together, the image cut into bands of
// rows drawn side by side on a few threads. Each pixel depends only on where it lies and on the
// triangles drawn over it in their order (see SoftwareTriangle), and every band draws every
// triangle in the order queued, clipped to the band: the pixels are those of drawing them one
// after the other.
//
// What the triangles read (their textures' pixels and spans) and the image must stay as they
// are until Run returns.
class BandedDraw {
public:
    // helpers: threads that draw beside the caller (none: all is drawn by the caller).
    explicit BandedDraw(int helpers);
    ~BandedDraw();
    BandedDraw(const BandedDraw&) = delete;
    BandedDraw& operator=(const BandedDraw&) = delete;

    // Helpers worth starting on this machine.
    static int HelpersHere();

    void Add(const SoftwareTriangle& triangle, const PixelRect& clip) { jobs_.push_back({triangle, clip, nullptr, nullptr}); }
    // A rectangle of pixels copied from one buffer to another laid out as the image is (the
    // image itself, or a copy of it), in its turn among the triangles.
    void AddCopy(const std::uint8_t* from, std::uint8_t* to, const PixelRect& rect) {
        jobs_.push_back({SoftwareTriangle(), rect, from, to});
    }
    bool empty() const { return jobs_.empty(); }
    // Draws everything queued into the image, in order, and empties the queue.
    void Run(const PixelImage& image);

private:
    struct Job {
        SoftwareTriangle triangle;
        PixelRect clip;
        const std::uint8_t* copyFrom;  // none: the triangle is drawn
        std::uint8_t* copyTo;
    };
    void Do(const Job& job, const PixelImage& image, int top, int bottom) const;
    void DrawBands();
    void Work();

    std::vector<Job> jobs_;
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable start_, finished_;
    std::uint64_t generation_ = 0;
    int working_ = 0;
    bool stopping_ = false;
    PixelImage image_;
    int bandRows_ = 0, bandCount_ = 0;
    std::atomic<int> nextBand_{0};
};

}  // namespace engine
