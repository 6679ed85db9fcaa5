#include "engine/storage/AssetPackages.h"

namespace engine {

AssetPackages& AssetPackages::shared() {
    static AssetPackages packages;
    return packages;
}

void AssetPackages::require(const std::string& package, Ready ready) {
    if (!ready) return;
    if (fetcher_)
        fetcher_(package, std::move(ready));
    else
        ready();
}

}  // namespace engine
