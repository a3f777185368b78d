#pragma once

namespace eng {

class Log;
class SettingsStore;
class SoundPlayer;
class JavaCalls;
class LinkOpener;
class AssetLocator;
class Renderer;
class AssetPacks;

// The platform services the engine and the game use. The runner (or a test) owns them and
// wires them into the Director; nothing here owns anything.
struct Services {
    Log* log = nullptr;
    SettingsStore* settings = nullptr;
    SoundPlayer* sound = nullptr;
    JavaCalls* java = nullptr;
    LinkOpener* links = nullptr;
    AssetLocator* assets = nullptr;
    Renderer* renderer = nullptr;  // may be null: nothing is decoded or drawn
    AssetPacks* packs = nullptr;   // null: every asset file is there from the start
};

}  // namespace eng
