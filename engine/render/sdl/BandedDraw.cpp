/*
 * Run hands the queue out through a shared band counter: it sets up the image and counter, raises
 * the generation under the mutex to wake the helpers, and claims bands itself alongside them. It
 * then waits until the helpers have reported back before clearing the queue. Drawing reads the
 * queue without a lock, so nothing may be added while Run is working.
 */
#include "engine/render/sdl/BandedDraw.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Below this many triangles the threads cost more than they save.
constexpr std::size_t kFewJobs = 16;
// Rows of a band: several bands a thread, so one crowded band does not hold the others up.
constexpr int kBandRows = 32;
}  // namespace

BandedDraw::BandedDraw(int helpers) {
    for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Work(); });
}

BandedDraw::~BandedDraw() {
    {
        // Set under the lock so a helper between testing the flag and falling asleep cannot miss
        // it.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

int BandedDraw::HelpersHere() {
    const unsigned cores = std::thread::hardware_concurrency();
    // Leaves a core for the caller; an unknown count is reported as 0 and gives no helpers.
    return cores <= 1 ? 0 : static_cast<int>(std::min(cores - 1, 3u));
}

void BandedDraw::Run(const PixelImage& image) {
    if (jobs_.empty()) return;
    if (helpers_.empty() || jobs_.size() < kFewJobs || image.height <= kBandRows) {
        for (const Job& job : jobs_) Do(job, image, 0, image.height);
        jobs_.clear();
        return;
    }
    image_ = image;
    bandRows_ = kBandRows;
    // Rounded up for a short last band: 100 rows make 4 bands, the last one rows 96 to 99.
    bandCount_ = (image.height + kBandRows - 1) / kBandRows;
    nextBand_.store(0, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        working_ = static_cast<int>(helpers_.size());
        ++generation_;
    }
    start_.notify_all();
    DrawBands();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Helpers that found no band count too, so none still reads the jobs or counter when they
        // are next changed.
        finished_.wait(lock, [this] { return working_ == 0; });
    }
    jobs_.clear();
}

// Takes bands until none is left, drawing every job into each.
void BandedDraw::DrawBands() {
    for (int band = nextBand_.fetch_add(1); band < bandCount_; band = nextBand_.fetch_add(1)) {
        const int top = band * bandRows_, bottom = std::min(top + bandRows_, image_.height);
        for (const Job& job : jobs_) Do(job, image_, top, bottom);
    }
}

// One job, on the rows [top, bottom) of the image.
void BandedDraw::Do(const Job& job, const PixelImage& image, int top, int bottom) const {
    // A clip of rows 20 to 49 in the band from 32 to 64 draws rows 32 to 49.
    const int y0 = std::max(job.clip.y, top), y1 = std::min(job.clip.y + job.clip.h, bottom);
    if (y1 <= y0 || job.clip.w <= 0) return;
    if (!job.copyFrom) {
        job.triangle.Draw(image, {job.clip.x, y0, job.clip.w, y1 - y0});
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.pitch) +
                               static_cast<std::size_t>(job.clip.x) * 4;
        std::memcpy(job.copyTo + at, job.copyFrom + at, static_cast<std::size_t>(job.clip.w) * 4);
    }
}

void BandedDraw::Work() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A generation raised before this wait begins still differs from seen, so that wake-up
            // is not lost.
            start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        DrawBands();
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            last = --working_ == 0;
        }
        if (last) finished_.notify_one();
    }
}

}  // namespace engine
