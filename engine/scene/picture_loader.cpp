#include "engine/scene/picture_loader.h"

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/render/renderer.h"

namespace eng {

namespace {

// How often a wait asks whether to stop.
constexpr auto kStopAskedEvery = std::chrono::milliseconds(20);
// How long a loader told to leave its running decodes gives them to end first: far past a
// decode, so that only a read that does not end is left running (and such a decode is past
// its last touch of the renderer).
constexpr auto kLeaveGrace = std::chrono::milliseconds(500);

}  // namespace

struct PictureLoader::Job {
    std::filesystem::path file;
    enum class State { Queued, Decoding, Decoded, Taken } state = State::Queued;
    std::unique_ptr<DecodedPicture> picture;
};

struct PictureLoader::Shared {
    explicit Shared(Renderer& r) : renderer(&r) {}
    Renderer* renderer;  // null once the loader has gone
    int working = 0;     // threads not yet out of work()
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Job>> waited;  // a node waits for these
    std::deque<std::shared_ptr<Job>> ahead;   // loaded ahead
    bool stopping = false;

    // The next queued job, taken off its queue; null when none. With the lock held.
    std::shared_ptr<Job> next() {
        for (auto* queue : {&waited, &ahead}) {
            if (queue->empty()) continue;
            auto job = std::move(queue->front());
            queue->pop_front();
            return job;
        }
        return nullptr;
    }
    // Takes `job` out of the queues, if it is in one.
    std::shared_ptr<Job> unqueue(const Job& job) {
        for (auto* queue : {&waited, &ahead}) {
            const auto it = std::find_if(queue->begin(), queue->end(), [&](const auto& j) { return j.get() == &job; });
            if (it == queue->end()) continue;
            auto mine = std::move(*it);
            queue->erase(it);
            return mine;
        }
        return nullptr;
    }
    // Called with the lock held; decodes without it. False when the loader went meanwhile:
    // then nothing more of the renderer's may be touched.
    bool decode(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
        job->state = Job::State::Decoding;
        const std::filesystem::path file = job->file;
        Renderer* r = renderer;
        lock.unlock();
        auto picture = r->decodePicture(file);
        lock.lock();
        if (!renderer) return false;
        // Dropped meanwhile: what it brought goes.
        if (job->state == Job::State::Decoding) {
            job->picture = std::move(picture);
            job->state = Job::State::Decoded;
        }
        changed.notify_all();
        return true;
    }
};

PictureLoader::PictureLoader(Renderer& renderer) : shared_(std::make_shared<Shared>(renderer)) {}

PictureLoader::~PictureLoader() {
    bool left = false;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->waited.clear();
        shared_->ahead.clear();
        shared_->changed.notify_all();
        if (leave_) {
            // What decodes now may end soon; only what is still running after the grace is
            // left, and the renderer is out of its reach before it goes.
            shared_->changed.wait_for(lock, kLeaveGrace, [&] { return shared_->working == 0; });
            left = shared_->working > 0;
            if (left) shared_->renderer = nullptr;
        }
    }
    for (std::thread& t : threads_) {
        if (left) t.detach();
        else t.join();
    }
}

std::shared_ptr<PictureLoader::Job> PictureLoader::add(std::filesystem::path file, bool waited) {
    auto job = std::make_shared<Job>();
    job->file = std::move(file);
    {
        std::lock_guard lock(shared_->mutex);
        (waited ? shared_->waited : shared_->ahead).push_back(job);
        if (!started_) {
            started_ = true;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
            // A few: decoding is most of loading, and the drawing thread keeps one core.
            const unsigned cores = std::thread::hardware_concurrency();
            const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
            for (unsigned i = 0; i < count; ++i) {
                ++shared_->working;
                threads_.emplace_back([shared = shared_] { work(shared); });
            }
            threaded_ = true;
#endif
        }
    }
    shared_->changed.notify_all();
    return job;
}

void PictureLoader::wait(Job& job) {
    std::lock_guard lock(shared_->mutex);
    const auto it = std::find_if(shared_->ahead.begin(), shared_->ahead.end(), [&](const auto& j) { return j.get() == &job; });
    if (it == shared_->ahead.end()) return;
    shared_->waited.push_back(std::move(*it));
    shared_->ahead.erase(it);
}

void PictureLoader::drop(Job& job) {
    std::lock_guard lock(shared_->mutex);
    shared_->unqueue(job);
    job.state = Job::State::Taken;
    job.picture.reset();
}

std::optional<std::unique_ptr<DecodedPicture>> PictureLoader::take(Job& job) {
    std::lock_guard lock(shared_->mutex);
    if (job.state != Job::State::Decoded) return std::nullopt;
    job.state = Job::State::Taken;
    return std::move(job.picture);
}

void PictureLoader::decodeHere(double seconds) {
    if (threaded_) return;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::unique_lock lock(shared_->mutex);
    while (Clock::now() < until) {
        const auto job = shared_->next();
        if (!job) return;
        shared_->decode(job, lock);
    }
}

bool PictureLoader::finish(Job& job, Clock::time_point deadline, const std::function<bool()>& stop) {
    std::unique_lock lock(shared_->mutex);
    if (job.state == Job::State::Queued) {
        if (auto mine = shared_->unqueue(job); mine && !threaded_) {
            shared_->decode(mine, lock);
        } else if (mine) {
            // Due now: before every other.
            shared_->waited.push_front(std::move(mine));
            shared_->changed.notify_all();
        }
    }
    const auto decoded = [&] { return job.state == Job::State::Decoded || job.state == Job::State::Taken; };
    while (!decoded()) {
        if (stop && stop()) return false;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        shared_->changed.wait_until(lock, std::min(deadline, now + kStopAskedEvery), decoded);
    }
    return true;
}

void PictureLoader::work(const std::shared_ptr<Shared>& shared) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Decoding ahead gives way to the thread that draws: a frame that builds a scene then
    // has its core while pictures decode on the rest (on Linux the nice value is the thread's).
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock lock(shared->mutex);
    while (true) {
        shared->changed.wait(lock, [&] { return shared->stopping || !shared->waited.empty() || !shared->ahead.empty(); });
        if (shared->stopping) break;
        if (!shared->decode(shared->next(), lock)) break;
        // Under the lock, so that the loader cannot go while the renderer is called.
        shared->renderer->releaseThreadState();
    }
    --shared->working;
    shared->changed.notify_all();
}

}  // namespace eng
