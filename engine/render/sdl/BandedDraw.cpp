#include "engine/render/sdl/BandedDraw.h"

#include <algorithm>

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
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

int BandedDraw::HelpersHere() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : static_cast<int>(std::min(cores - 1, 3u));
}

void BandedDraw::Run(const PixelImage& image) {
    if (jobs_.empty()) return;
    if (helpers_.empty() || jobs_.size() < kFewJobs || image.height <= kBandRows) {
        for (const Job& job : jobs_) job.triangle.Draw(image, job.clip);
        jobs_.clear();
        return;
    }
    image_ = image;
    bandRows_ = kBandRows;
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
        finished_.wait(lock, [this] { return working_ == 0; });
    }
    jobs_.clear();
}

// Takes bands until none is left, drawing every job into each.
void BandedDraw::DrawBands() {
    for (int band = nextBand_.fetch_add(1); band < bandCount_; band = nextBand_.fetch_add(1)) {
        const int top = band * bandRows_, bottom = std::min(top + bandRows_, image_.height);
        for (const Job& job : jobs_) {
            const int y0 = std::max(job.clip.y, top), y1 = std::min(job.clip.y + job.clip.h, bottom);
            if (y1 <= y0 || job.clip.w <= 0) continue;
            job.triangle.Draw(image_, {job.clip.x, y0, job.clip.w, y1 - y0});
        }
    }
}

void BandedDraw::Work() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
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
