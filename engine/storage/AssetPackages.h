// Asset packages: named parts of the asset set that a platform may fetch only
// when they are needed (a browser downloads a level's pictures when the level
// is opened). The game asks for packages before it reads their files; where
// every file is on disk already (the desktop, the headless runner, a phone)
// the request is answered at once, inside the call.
//
// Does not: know which files a package holds (the platform's packer decides,
// the front end's fetcher installs them), download or draw progress itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetPackages {
public:
    using Ready = std::function<void()>;
    // Makes the packages' files readable through FileUtils, then calls `ready`
    // once (on the game's thread, between frames). An empty `ready` is a hint:
    // fetch them in the background, nobody waits. A fetcher may drop `ready`
    // without calling it when the player leaves the download (Back).
    using Fetcher = std::function<void(const std::vector<std::string>& packages, Ready ready)>;

    static AssetPackages& shared();

    // The front end's fetcher; an empty one means every package is at hand.
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }
    // Runs `ready` once every one of `packages` can be read: at once without a fetcher.
    void require(const std::vector<std::string>& packages, Ready ready);
    void require(const std::string& package, Ready ready) { require(std::vector<std::string>{package}, std::move(ready)); }
    // Asks for packages likely needed soon (the next level's pictures); nothing waits for them.
    void prefetch(const std::vector<std::string>& packages);

private:
    AssetPackages() = default;
    Fetcher fetcher_;
};

}  // namespace engine
