// Asset packages: named parts of the asset set that a platform may fetch only
// when they are needed (a browser downloads one season's pictures when that
// season is chosen). The game asks for a package before it reads its files;
// where every file is on disk already (the desktop, the headless runner, a
// phone) the request is answered at once, inside the call.
//
// Does not: know which files a package holds (the platform's packer decides,
// the front end's fetcher installs them), download or draw progress itself.
#pragma once

#include <functional>
#include <string>

namespace engine {

class AssetPackages {
public:
    using Ready = std::function<void()>;
    // Makes the package's files readable through FileUtils, then calls `ready`
    // once (on the game's thread, between frames).
    using Fetcher = std::function<void(const std::string& package, Ready ready)>;

    static AssetPackages& shared();

    // The front end's fetcher; an empty one means every package is at hand.
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }
    // Runs `ready` once `package` can be read: at once without a fetcher.
    void require(const std::string& package, Ready ready);

private:
    AssetPackages() = default;
    Fetcher fetcher_;
};

}  // namespace engine
