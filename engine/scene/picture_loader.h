#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace eng {

class DecodedPicture;
class Renderer;

// Decodes picture files on a few threads of its own, started with the first file: first the
// files a node waits for, in the order they were asked for, then those only loaded ahead.
// Where a build has no threads (a browser without them), the thread that draws decodes them.
class PictureLoader {
public:
    using Clock = std::chrono::steady_clock;

    explicit PictureLoader(Renderer& renderer);
    // Waits for the files being decoded, if any, unless told to leave them; the rest are dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    struct Job;
    // Queues `file`: with the files a node waits for when `waited`, else after them all.
    std::shared_ptr<Job> add(std::filesystem::path file, bool waited);
    // A node now waits for a job loaded ahead: it joins the files waited for.
    void wait(Job& job);
    // Drops a job nobody wants any more; one being decoded ends unheard.
    void drop(Job& job);
    // What has come of `job`, in one look: nothing while it is queued or decoding; once it is
    // decoded, its picture (null when unreadable), handed over once.
    std::optional<std::unique_ptr<DecodedPicture>> take(Job& job);
    // Where there are no threads, decodes queued files here for about `seconds`.
    void decodeHere(double seconds);
    // Until `job` is decoded (true), `deadline` passes or `stop` says so (false); `stop` is
    // asked every few milliseconds. Where there are no threads, `job` is decoded here.
    bool finish(Job& job, Clock::time_point deadline, const std::function<bool()>& stop);
    // The loader is to go without waiting long for the files being decoded (the run is ending,
    // or a read of them may never end): it gives them half a second, then leaves what still
    // runs, whose threads end once their reads do, touching nothing of the renderer's after.
    void leaveRunningDecodes() { leave_ = true; }

private:
    // The queues and their lock, shared with the threads, which may outlive the loader while
    // a read of theirs has not ended.
    struct Shared;
    static void work(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    bool started_ = false;
    bool threaded_ = false;
    bool leave_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
