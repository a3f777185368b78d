#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

struct Services;
class PictureCache;

// Loads what a scene will show and play before it is built, so its first frame finds every
// picture, sound and particle file ready. Pictures are decoded on the picture loader's threads
// (and uploaded as frames are drawn); sounds are decoded a few a frame; particle files, which
// are small, are read at once.
// Every file is looked up when it is asked for, so a missing one is reported then, once.
class AssetPreloader {
public:
    AssetPreloader(Services& services, PictureCache& pictures) : services_(services), pictures_(pictures) {}

    // `name` is a file of the asset folder, or a prefix ending in '*' that stands for every
    // file starting with it. Asking again for what is loaded or loading does nothing.
    void request(std::string_view name);
    // On the thread that draws, once a frame, with what the frame can spare: sounds.
    void pump(double budgetSeconds);
    // Something asked for is not ready yet.
    bool busy() const;
    // Loads everything asked for now.
    void finish();

private:
    void requestFile(std::string_view name);

    Services& services_;
    PictureCache& pictures_;
    std::set<std::string, std::less<>> requested_;
    std::map<std::string, std::string, std::less<>> particlePictures_;  // particle file -> its picture
    std::deque<std::string> sounds_;
};

}  // namespace eng
