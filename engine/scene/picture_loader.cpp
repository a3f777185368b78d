#include "engine/scene/picture_loader.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace eng {

namespace {

// How often a wait asks whether to stop.
constexpr auto kStopAskedEvery = std::chrono::milliseconds(20);

}  // namespace

struct PictureLoader::Job {
    std::filesystem::path file;
    enum class State { Queued, Decoding, Decoded, Taken } state = State::Queued;
    std::unique_ptr<DecodedPicture> picture;
};

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waited_.clear();
        ahead_.clear();
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<PictureLoader::Job> PictureLoader::add(std::filesystem::path file, bool waited) {
    auto job = std::make_shared<Job>();
    job->file = std::move(file);
    {
        std::lock_guard lock(mutex_);
        (waited ? waited_ : ahead_).push_back(job);
        if (!started_) {
            started_ = true;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
            // A few: decoding is most of loading, and the drawing thread keeps one core.
            const unsigned cores = std::thread::hardware_concurrency();
            const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
            for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
            threaded_ = true;
#endif
        }
    }
    changed_.notify_all();
    return job;
}

namespace {

// Takes `job` out of `queue`, if it is there.
template <class Queue>
std::shared_ptr<typename Queue::value_type::element_type> unqueue(Queue& queue, const void* job) {
    const auto it = std::find_if(queue.begin(), queue.end(), [&](const auto& j) { return j.get() == job; });
    if (it == queue.end()) return nullptr;
    auto mine = std::move(*it);
    queue.erase(it);
    return mine;
}

}  // namespace

void PictureLoader::wait(Job& job) {
    std::lock_guard lock(mutex_);
    if (auto mine = unqueue(ahead_, &job)) waited_.push_back(std::move(mine));
}

void PictureLoader::drop(Job& job) {
    std::lock_guard lock(mutex_);
    if (!unqueue(waited_, &job)) unqueue(ahead_, &job);
    job.state = Job::State::Taken;
    job.picture.reset();
}

std::optional<std::unique_ptr<DecodedPicture>> PictureLoader::take(Job& job) {
    std::lock_guard lock(mutex_);
    if (job.state != Job::State::Decoded) return std::nullopt;
    job.state = Job::State::Taken;
    return std::move(job.picture);
}

std::shared_ptr<PictureLoader::Job> PictureLoader::next() {
    for (auto* queue : {&waited_, &ahead_}) {
        if (queue->empty()) continue;
        auto job = std::move(queue->front());
        queue->pop_front();
        return job;
    }
    return nullptr;
}

// Called with the lock held; decodes without it.
void PictureLoader::decode(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
    job->state = Job::State::Decoding;
    const std::filesystem::path file = job->file;
    lock.unlock();
    auto picture = renderer_.decodePicture(file);
    lock.lock();
    // Dropped meanwhile: what it brought goes.
    if (job->state == Job::State::Decoding) {
        job->picture = std::move(picture);
        job->state = Job::State::Decoded;
    }
    changed_.notify_all();
}

void PictureLoader::decodeHere(double seconds) {
    if (threaded_) return;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::unique_lock lock(mutex_);
    while (Clock::now() < until) {
        const auto job = next();
        if (!job) return;
        decode(job, lock);
    }
}

bool PictureLoader::finish(Job& job, Clock::time_point deadline, const std::function<bool()>& stop) {
    std::unique_lock lock(mutex_);
    if (job.state == Job::State::Queued) {
        auto mine = unqueue(waited_, &job);
        if (!mine) mine = unqueue(ahead_, &job);
        if (mine && !threaded_) {
            decode(mine, lock);
        } else if (mine) {
            // Due now: before every other.
            waited_.push_front(std::move(mine));
            changed_.notify_all();
        }
    }
    const auto decoded = [&] { return job.state == Job::State::Decoded || job.state == Job::State::Taken; };
    while (!decoded()) {
        if (stop && stop()) return false;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        changed_.wait_until(lock, std::min(deadline, now + kStopAskedEvery), decoded);
    }
    return true;
}

void PictureLoader::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waited_.empty() || !ahead_.empty(); });
        if (stopping_) return;
        decode(next(), lock);
        lock.unlock();
        renderer_.releaseThreadState();
        lock.lock();
    }
}

}  // namespace eng
