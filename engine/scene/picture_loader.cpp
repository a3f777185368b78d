#include "engine/scene/picture_loader.h"

#include <algorithm>
#include <system_error>

#include "engine/render/renderer.h"

namespace eng {

struct PictureLoader::Job {
    std::filesystem::path file;
    enum class State { Waiting, Decoding, Done } state = State::Waiting;
    std::unique_ptr<DecodedPicture> picture;
};

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<PictureLoader::Job> PictureLoader::add(std::filesystem::path file) {
    auto job = std::make_shared<Job>();
    job->file = std::move(file);
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(job);
        if (!started_) {
            started_ = true;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
            // A few: decoding is most of loading, and the drawing thread keeps one core.
            const unsigned cores = std::thread::hardware_concurrency();
            const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
            for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
#endif
        }
    }
    changed_.notify_all();
    return job;
}

bool PictureLoader::done(const Job& job) const {
    std::lock_guard lock(mutex_);
    return job.state == Job::State::Done;
}

std::unique_ptr<DecodedPicture> PictureLoader::take(Job& job) {
    std::lock_guard lock(mutex_);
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
    job->state = Job::State::Done;
    changed_.notify_all();
}

bool PictureLoader::decodeOneHere() {
    std::unique_lock lock(mutex_);
    if (waiting_.empty()) return false;
    auto job = std::move(waiting_.front());
    waiting_.pop_front();
    decode(job, lock);
    return true;
}

void PictureLoader::finish(Job& job) {
    std::unique_lock lock(mutex_);
    if (job.state == Job::State::Waiting) {
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
            if (it->get() == &job) {
                auto mine = std::move(*it);
                waiting_.erase(it);
                decode(mine, lock);
                return;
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
        decode(job, lock);
        lock.unlock();
        renderer_.releaseThreadState();
        lock.lock();
    }
}

}  // namespace eng
