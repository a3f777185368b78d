/*
 * Decodes pictures from one queue under one mutex. Jobs enter through add(), wanted ones ahead of
 * the rest, and a worker or a calling thread takes the front one, decodes it with the lock
 * released and marks it Done. The caller keeps the job pointer, asks done() or blocks in finish(),
 * then collects the result with take(). The first wanted_ entries of waiting_ are the wanted ones,
 * so each insertion or removal there must adjust that count.
 */
#include "engine/scene/picture_loader.h"

#include <algorithm>
#include <iterator>

#include "engine/render/renderer.h"

namespace eng {

// Shared by the queue, the decoding thread and the caller; state, wanted and picture change only
// under mutex_.
struct PictureLoader::Job {
    std::filesystem::path file;
    enum class State { Waiting, Decoding, Done } state = State::Waiting;
    bool wanted = false;
    std::unique_ptr<DecodedPicture> picture;
};

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
        wanted_ = 0;
    }
    changed_.notify_all();
    // Joined after the lock is released: a worker in the middle of a decode needs mutex_ again to
    // store its result and then see stopping_.
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<PictureLoader::Job> PictureLoader::add(std::filesystem::path file, bool wanted) {
    auto job = std::make_shared<Job>();
    job->file = std::move(file);
    job->wanted = wanted;
    {
        std::lock_guard lock(mutex_);
        if (wanted) {
            // After the wanted ones before it: they were asked for first.
            waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(wanted_), job);
            ++wanted_;
        } else {
            waiting_.push_back(job);
        }
        if (!started_) {
            started_ = true;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
            // A few: decoding is most of loading, and the drawing thread keeps one core.
            const unsigned cores = std::thread::hardware_concurrency();
            // 8 cores give 3 threads, 2 give 1, and 0, which means the count is unknown, also
            // gives 1.
            const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
            for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
            threaded_ = true;
#endif
        }
    }
    // Idle workers and callers of finish() wait on the same condition, so waking a single thread
    // could wake the wrong one.
    changed_.notify_all();
    return job;
}

std::shared_ptr<PictureLoader::Job> PictureLoader::unqueue(const Job& job) {
    if (job.state != Job::State::Waiting) return nullptr;
    const auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& j) { return j.get() == &job; });
    if (it == waiting_.end()) return nullptr;
    // Position decides here, not job.wanted, because want() sets that flag before calling this.
    // With wanted_ at 2, removing index 1 lowers it to 1, while removing index 2 leaves it alone.
    if (static_cast<std::size_t>(std::distance(waiting_.begin(), it)) < wanted_) --wanted_;
    auto mine = std::move(*it);
    waiting_.erase(it);
    return mine;
}

void PictureLoader::want(Job& job) {
    std::lock_guard lock(mutex_);
    if (job.wanted) return;
    job.wanted = true;
    if (auto mine = unqueue(job)) {
        waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(wanted_), std::move(mine));
        ++wanted_;
    }
}

bool PictureLoader::done(const Job& job) const {
    std::lock_guard lock(mutex_);
    return job.state == Job::State::Done;
}

std::optional<Size> PictureLoader::decodedSize(const Job& job) const {
    std::lock_guard lock(mutex_);
    if (job.state != Job::State::Done || !job.picture) return std::nullopt;
    return job.picture->pixelSize();
}

std::unique_ptr<DecodedPicture> PictureLoader::take(Job& job) {
    std::lock_guard lock(mutex_);
    // The move empties the job's pointer, so a second call returns null.
    return job.state == Job::State::Done ? std::move(job.picture) : nullptr;
}

// Called with the lock held; decodes without it.
void PictureLoader::decode(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
    job->state = Job::State::Decoding;
    const std::filesystem::path file = job->file;
    lock.unlock();
    auto picture = renderer_.decodePicture(file);
    lock.lock();
    job->picture = std::move(picture);
    // Set even when the picture is null; otherwise finish() would wait forever on an unreadable
    // file.
    job->state = Job::State::Done;
    changed_.notify_all();
}

bool PictureLoader::decodeOneHere() {
    std::unique_lock lock(mutex_);
    if (waiting_.empty()) return false;
    auto job = std::move(waiting_.front());
    waiting_.pop_front();
    // Wanted jobs come first, so the front one was wanted whenever the count is above zero.
    if (wanted_ > 0) --wanted_;
    decode(job, lock);
    return true;
}

void PictureLoader::finish(Job& job) {
    std::unique_lock lock(mutex_);
    if (!threaded_) {
        // A job that is already decoded is not in the queue; this then does nothing and the wait
        // below returns at once.
        if (auto mine = unqueue(job)) decode(mine, lock);
    } else if (job.state == Job::State::Waiting) {
        if (auto mine = unqueue(job)) {
            job.wanted = true;
            waiting_.push_front(std::move(mine));
            // If the job was already wanted, unqueue() has lowered the count, and this restores
            // it.
            ++wanted_;
            changed_.notify_all();
        }
    }
    changed_.wait(lock, [&] { return job.state == Job::State::Done; });
}

void PictureLoader::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        auto job = std::move(waiting_.front());
        waiting_.pop_front();
        if (wanted_ > 0) --wanted_;
        decode(job, lock);
        lock.unlock();
        renderer_.releaseThreadState();
        lock.lock();
    }
}

}  // namespace eng
